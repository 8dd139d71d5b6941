// WinExec: a program found along the DOS search order, started as a host process of its own.
#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/environment.h"
#include "host/guarded.h"
#include "kernel/kernel.h"
#include "kernel/kernel_p.h"

namespace kernel {
namespace {

// The classic WinExec results below 32.
constexpr UINT kOutOfMemory = 0;
constexpr UINT kFileNotFound = 2;
constexpr UINT kPathNotFound = 3;
constexpr UINT kAccessDenied = 5;
constexpr UINT kInvalidExe = 11;

struct Report {
  char kind;  // 'P' the started process id, 'E' the errno of a failed exec
  int value;
};

void writeReport(int fd, char kind, int value) {
  Report r{kind, value};
  ssize_t ignored = write(fd, &r, sizeof r);
  (void)ignored;
}

// Runs in the forked child: only async-signal-safe calls from here on.
[[noreturn]] void startGrandchild(int reportFd, const char* path, char* const* argv, const char* cwd) {
  pid_t pid = fork();
  if (pid < 0) {
    writeReport(reportFd, 'E', errno);
    _exit(1);
  }
  if (pid > 0) {
    writeReport(reportFd, 'P', pid);
    _exit(0);
  }
  // The started program belongs to no session of ours and inherits no open file of ours.
  setsid();
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  if (cwd) {
    int ignored = chdir(cwd);
    (void)ignored;
  }
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  execv(path, argv);
  writeReport(reportFd, 'E', errno);
  _exit(127);
}

// Starts the program detached (a double fork, so no child is left to reap). The process id, or
// the errno that stopped it.
struct Started {
  pid_t pid = 0;
  int error = 0;
};

Started spawnDetached(const std::string& path, const std::vector<std::string>& args, const std::string& cwd) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {0, errno};
  pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(fds[0]);
    close(fds[1]);
    return {0, error};
  }
  if (child == 0) {
    close(fds[0]);
    startGrandchild(fds[1], path.c_str(), argv.data(), cwd.empty() ? nullptr : cwd.c_str());
  }
  close(fds[1]);
  Started started;
  Report r;
  ssize_t n;
  while ((n = read(fds[0], &r, sizeof r)) == sizeof r || (n < 0 && errno == EINTR)) {
    if (n < 0) continue;
    if (r.kind == 'P') started.pid = r.value;
    if (r.kind == 'E') started.error = r.value;
  }
  close(fds[0]);
  int status;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!started.error && started.pid <= 0) started.error = ECHILD;
  return started;
}

UINT errorCode(int error, const std::string& path) {
  switch (error) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case ENOEXEC:
    case ELIBBAD:
    case EISDIR:
      return kInvalidExe;
    case EACCES: {
      // A file without execute permission is no program; a denied directory is an access error.
      struct stat st;
      return stat(path.c_str(), &st) == 0 && (st.st_mode & 0111) == 0 ? kInvalidExe : kAccessDenied;
    }
    case EPERM:
      return kAccessDenied;
    default:
      return kOutOfMemory;
  }
}

// File not found, or path not found when the directory the name gives does not exist.
UINT notFound(const std::string& program) {
  const std::size_t sep = program.find_last_of("\\/:");
  if (sep == std::string::npos) return kFileNotFound;
  std::optional<std::string> dir = host::toHostPath(program.substr(0, sep + 1));
  struct stat st;
  return dir && stat(dir->c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? kFileNotFound : kPathNotFound;
}

UINT winExec(const std::string& commandLine) {
  const std::vector<std::string> words = host::splitCommandLine(commandLine);
  if (words.empty()) return kFileNotFound;
  std::optional<std::string> program = host::findProgram(words[0]);
  if (!program) return notFound(words[0]);
  std::vector<std::string> args{*program};
  for (std::size_t i = 1; i < words.size(); ++i) args.push_back(host::hostArgument(words[i]));
  std::string cwd;
  if (std::optional<std::string> dir = host::toHostPath(host::currentDosDirectory())) {
    std::error_code ec;
    if (std::filesystem::is_directory(*dir, ec)) cwd = *dir;
  }
  const Started started = spawnDetached(*program, args, cwd);
  if (started.error) {
    qCDebug(lcKernel) << "WinExec" << commandLine.c_str() << "failed:" << std::strerror(started.error);
    return errorCode(started.error, *program);
  }
  // The result stands for the started instance; any value above 31 means success.
  return started.pid > 31 ? static_cast<UINT>(started.pid) : static_cast<UINT>(started.pid) + 32;
}

}  // namespace
}  // namespace kernel

// The show command has no meaning for host programs, which place their own windows.
UINT WinExec(LPCSTR lpszCmdLine, UINT) {
  if (!lpszCmdLine) return kernel::kFileNotFound;
  return host::guarded(kernel::lcKernel, kernel::kOutOfMemory,
                       [&]() -> UINT { return kernel::winExec(lpszCmdLine); });
}
