// The one Qt application object of a program on the layer.
#include "host/application.h"

#include <QApplication>
#include <string>
#include <vector>

#include "host/heldkeys_p.h"
#include "host/preload.h"
#include "host/windowmanager.h"

namespace host {
namespace {
// NOTE: the application is not a static object: destroying it during static destruction, after
// Qt's own globals are gone, crashes inside Qt. Programs end it with shutdownApplication while
// main still runs; elsewhere (tests, tools) it simply lives until the process ends.
QApplication* g_app = nullptr;
}  // namespace

void ensureApplication(int argc, char** argv) {
  if (QCoreApplication::instance()) return;
  // QApplication keeps references to argc and argv for its whole life.
  static int s_argc = 0;
  static std::vector<std::string> s_args;
  static std::vector<char*> s_argv;
  if (argc > 0 && argv) {
    for (int i = 0; i < argc; ++i) s_args.emplace_back(argv[i]);
  } else {
    s_args.emplace_back("pelmora");
  }
  for (auto& a : s_args) s_argv.push_back(a.data());
  s_argv.push_back(nullptr);
  s_argc = static_cast<int>(s_args.size());
  g_app = new QApplication(s_argc, s_argv.data());
  filterHeldKeys();
  preloadWithApplication();
}

void shutdownApplication() {
  stopSessionWindowManager();
  stopPreloading();
  delete g_app;
  g_app = nullptr;
}

}  // namespace host
