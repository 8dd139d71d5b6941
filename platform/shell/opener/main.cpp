// pelmora-open: the shell opener the layer's desktop entries run. It does what ShellExecute
// "open" does, so a document registered in REG.DAT reaches its program's DDE command first (a
// running program opens it in its own window) and starts the program only when none serves it.
//   pelmora-open [--root DIR] FILE...                          open documents (host paths or file URLs)
//   pelmora-open [--root DIR] [--dir DOSDIR] --run COMMANDLINE  run a command line as a program item does
#include <QCoreApplication>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/application.h"
#include "host/environment.h"
#include "host/text_p.h"
#include "shell/shell.h"
#include "user/user.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: pelmora-open [--root DIR] FILE...\n"
               "       pelmora-open [--root DIR] [--dir DOSDIR] --run COMMANDLINE\n");
  return 2;
}

// Why the shell could not open something, in the user's words.
std::string reason(UINT code) {
  switch (code) {
    case SE_ERR_FNF:
      return "The file was not found.";
    case SE_ERR_PNF:
      return "The path was not found.";
    case SE_ERR_ACCESSDENIED:
      return "The file could not be opened or run.";
    case SE_ERR_OOM:
      return "There is not enough memory.";
    case SE_ERR_NOASSOC:
      return "No program is associated with this file.";
    default:
      return "The program could not be started (error " + std::to_string(code) + ").";
  }
}

// A failure is told on standard error and, as a file manager's user sees no terminal, in a
// message box when there is a display.
bool report(UINT code, const std::string& what) {
  if (code > 32) return true;
  const std::string text = "Cannot open " + what + ".\n" + reason(code);
  std::fprintf(stderr, "pelmora-open: %s\n", text.c_str());
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    host::ensureApplication();
    MessageBox(nullptr, host::toAnsi(QString::fromLocal8Bit(text.c_str())).c_str(), "Open Error",
               MB_OK | MB_ICONEXCLAMATION);
  }
  return false;
}

UINT result(HINSTANCE h) { return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(h)); }

// A file the host names (a path or a file URL) as the programs name it.
std::string dosPathOf(const std::string& arg) {
  std::string path = arg;
  if (arg.rfind("file:", 0) == 0) path = QUrl(QString::fromStdString(arg)).toLocalFile().toStdString();
  if (auto dos = host::toDosPath(path)) return *dos;
  return {};
}

// The command line as an item starts it: the program up to the first blank, the rest its
// parameters.
bool run(const std::string& commandLine, const std::string& dir) {
  std::string program = commandLine, params;
  if (std::size_t blank = commandLine.find(' '); blank != std::string::npos) {
    program = commandLine.substr(0, blank);
    params = commandLine.substr(blank + 1);
  }
  return report(result(ShellExecute(nullptr, "open", program.c_str(), params.c_str(),
                                    dir.empty() ? nullptr : dir.c_str(), SW_SHOWNORMAL)),
                commandLine);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  std::string dir, commandLine;
  bool runCommand = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      setenv("PELMORA_ROOT", argv[++i], 1);
    } else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
      dir = argv[++i];
    } else if (std::strcmp(argv[i], "--run") == 0 && i + 1 < argc) {
      runCommand = true;
      commandLine = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return usage();
    } else {
      files.emplace_back(argv[i]);
    }
  }
  if (runCommand == !files.empty()) return usage();
  // With a display the opener is a GUI application, for the message box of a failure; without
  // one it runs as a plain program.
  std::optional<QCoreApplication> app;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    app.emplace(argc, argv);
  else
    host::ensureApplication(argc, argv);
  if (runCommand) return run(commandLine, dir) ? 0 : 1;
  bool ok = true;
  for (const std::string& file : files) {
    std::string dos = dosPathOf(file);
    if (dos.empty()) {
      ok = report(SE_ERR_PNF, file) && ok;
      continue;
    }
    ok = report(result(ShellExecute(nullptr, "open", dos.c_str(), nullptr, nullptr, SW_SHOWNORMAL)), file) &&
         ok;
  }
  return ok ? 0 : 1;
}
