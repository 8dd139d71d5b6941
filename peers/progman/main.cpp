// pelmora-progman: the Program Manager stand-in. Serves PROGMAN over DDE until it is ended;
// a second start finds the running one and ends at once. With a display it shows its groups in
// a small window, and closing the window ends it.
//   pelmora-progman [--journal FILE] [--window | --no-window]
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "peers/progman/GroupFiles.h"
#include "peers/progman/GroupsWindow.h"
#include "peers/progman/ProgmanServer.h"
#include "peers/progman/ProgramManager.h"
#include "peers/progman/windows_directory.h"

namespace {

bool displayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> journal;
  bool window = displayNamed();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--journal") == 0 && i + 1 < argc) journal = argv[++i];
    if (std::strcmp(argv[i], "--window") == 0) window = true;
    if (std::strcmp(argv[i], "--no-window") == 0) window = false;
  }
  // Without a window the stand-in needs no display at all.
  std::unique_ptr<QCoreApplication> app =
      window ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
  const peer::WindowsDirectory dir = peer::windowsDirectory();
  if (dir.host.empty()) {
    std::fprintf(stderr, "pelmora-progman: drive C: is not mapped\n");
    return 1;
  }
  peer::GroupFiles files(dir.host, dir.dos);
  peer::ProgramManager manager(&files);
  peer::ProgmanServer server(manager, journal);
  switch (server.start()) {
    case peer::ProgmanServer::Start::Serving:
      break;
    case peer::ProgmanServer::Start::AlreadyRunning:
      return 0;
    case peer::ProgmanServer::Start::Failed:
      std::fprintf(stderr, "pelmora-progman: cannot serve PROGMAN on the session bus\n");
      return 1;
  }
  // Calls wait in the bus queue until the event loop runs, so the groups are read first.
  manager.load();
  std::unique_ptr<peer::GroupsWindow> groups;
  if (window) {
    groups = std::make_unique<peer::GroupsWindow>(manager);
    server.setArrivalHandler([&groups] { groups->scheduleRefresh(); });
    groups->show();
  }
  return app->exec();
}
