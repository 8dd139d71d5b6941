// pelmora-progman: the Program Manager stand-in. Serves PROGMAN over DDE until it is ended;
// a second start finds the running one and ends at once.
//   pelmora-progman [--journal FILE]
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <optional>

#include "host/application.h"
#include "peers/progman/GroupFiles.h"
#include "peers/progman/HostMenu.h"
#include "peers/progman/ProgmanServer.h"
#include "peers/progman/ProgramManager.h"
#include "peers/progman/windows_directory.h"

namespace {
constexpr int kMirrorDelayMs = 100;
}  // namespace

int main(int argc, char** argv) {
  // A GUI application: the host menu's icons are drawn from the desktop's icon theme.
  host::ensureApplication(argc, argv);
  std::optional<std::filesystem::path> journal;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--journal") == 0 && i + 1 < argc) journal = argv[++i];
  }
  const peer::WindowsDirectory dir = peer::windowsDirectory();
  if (dir.host.empty()) {
    std::fprintf(stderr, "pelmora-progman: drive C: is not mapped\n");
    return 1;
  }
  peer::GroupFiles files(dir.host, dir.dos);
  peer::ProgramManager manager(&files);
  // The menu follows a moment after a change, so that a burst of commands (a setup program's
  // group and items) is mirrored once and no answer waits for it.
  peer::HostMenu menu;
  QTimer mirrorSoon;
  mirrorSoon.setSingleShot(true);
  mirrorSoon.setInterval(kMirrorDelayMs);
  QObject::connect(&mirrorSoon, &QTimer::timeout, [&] {
    if (menu.mirror(manager.groups())) mirrorSoon.start();
  });
  manager.setChangeHook([&mirrorSoon](const std::vector<peer::Group>&) {
    if (!mirrorSoon.isActive()) mirrorSoon.start();
  });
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
  const int status = QCoreApplication::exec();
  if (mirrorSoon.isActive()) menu.mirror(manager.groups());
  host::shutdownApplication();
  return status;
}
