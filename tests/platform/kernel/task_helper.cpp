// A program on the layer that tests start as a second process.
//   task yes|no|silent LOG   a task answering QueryEndSession so (silent: never serves the bus);
//                            writes "query" and "end 0|1" lines to LOG
//   write FILE SECTION PREFIX COUNT   writes COUNT keys PREFIX<n> into a profile file
//   module                   prints GetModuleFileName
//   root                     makes the environment and prints its root
//   shell                    a task on the X display of DISPLAY: prints GetNumTasks, then
//                            "running" once its event loop runs, and serves the bus
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/application.h"
#include "host/environment.h"
#include "host/task.h"
#include "kernel/kernel.h"

namespace {

void appendLine(const std::string& file, const std::string& line) {
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string text = line + "\n";
  ssize_t ignored = write(fd, text.data(), text.size());
  (void)ignored;
  close(fd);
}

int runTask(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string answer = argv[2];
  const std::string log = argv[3];
  host::ensureApplication(argc, argv);
  host::setTaskHandlers(
      [answer, log] {
        appendLine(log, "query");
        return answer == "yes";
      },
      [log](bool ending) { appendLine(log, ending ? "end 1" : "end 0"); });
  if (!host::registerTask()) return 3;
  std::printf("ready\n");
  std::fflush(stdout);
  if (answer == "silent") {
    sleep(60);
    return 0;
  }
  QTimer::singleShot(60000, [] { QCoreApplication::exit(4); });  // never outlive a test
  return QCoreApplication::exec();
}

int runShell(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  host::ensureApplication(argc, argv);
  if (!host::registerTask()) return 3;
  std::printf("%u\n", GetNumTasks());
  std::fflush(stdout);
  QTimer::singleShot(0, [] {
    std::printf("running\n");
    std::fflush(stdout);
  });
  QTimer::singleShot(60000, [] { QCoreApplication::exit(4); });  // never outlive a test
  return QCoreApplication::exec();
}

int runWrite(int argc, char** argv) {
  if (argc < 6) return 2;
  const int count = std::atoi(argv[5]);
  for (int i = 0; i < count; ++i) {
    const std::string key = std::string(argv[4]) + std::to_string(i);
    const std::string value = "value of " + key;
    if (!WritePrivateProfileString(argv[3], key.c_str(), value.c_str(), argv[2])) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "task") return runTask(argc, argv);
  if (mode == "write") return runWrite(argc, argv);
  if (mode == "shell") return runShell(argc, argv);
  if (mode == "module") {
    char name[260];
    GetModuleFileName(nullptr, name, sizeof name);
    std::printf("%s\n", name);
    return 0;
  }
  if (mode == "root") {
    std::printf("%s\n", host::rootDirectory().c_str());
    return 0;
  }
  return 2;
}
