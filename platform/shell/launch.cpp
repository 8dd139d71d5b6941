// Detached start of host programs. The caller forks a helper that forks the program and, when
// asked, waits for it; both report through a close-on-exec pipe (end of file once the program
// has been loaded), so the caller learns of a failed start and leaves no zombie behind. Between
// fork and exec only async-signal-safe calls run.
#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shell/launch_p.h"

namespace shell {
namespace {

// Pipe records: a tag byte and an int.
constexpr char kExecFailed = 'E';
constexpr char kCwdFailed = 'D';
constexpr char kExited = 'X';
constexpr char kStartedPid = 'P';

void report(int fd, char tag, int value) {
  char record[1 + sizeof(int)];
  record[0] = tag;
  std::memcpy(record + 1, &value, sizeof value);
  while (write(fd, record, sizeof record) < 0 && errno == EINTR) {
  }
}

[[noreturn]] void runProgram(int fd, char* const* argv, const char* cwd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &dfl, nullptr);
  setsid();
  // The program inherits no open file of the caller's but the standard ones.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  if (cwd && chdir(cwd) != 0) {
    report(fd, kCwdFailed, errno);
    _exit(127);
  }
  execv(argv[0], argv);
  report(fd, kExecFailed, errno);
  _exit(127);
}

[[noreturn]] void runHelper(int fd, char* const* argv, const char* cwd, int waitMs) {
  pid_t program = fork();
  if (program < 0) {
    report(fd, kExecFailed, errno);
    _exit(1);
  }
  if (program == 0) runProgram(fd, argv, cwd);
  report(fd, kStartedPid, program);
  if (waitMs > 0) {
    const struct timespec tick { 0, 10 * 1000 * 1000 };
    for (int waited = 0; waited < waitMs; waited += 10) {
      int status = 0;
      pid_t r = waitpid(program, &status, WNOHANG);
      if (r == program) {
        report(fd, kExited, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        break;
      }
      if (r < 0 && errno != EINTR) break;
      nanosleep(&tick, nullptr);
    }
  }
  _exit(0);
}

}  // namespace

LaunchResult launch(const std::vector<std::string>& args, const std::string& cwd, int waitMs) {
  LaunchResult result;
  if (args.empty()) {
    result.error = ENOENT;
    return result;
  }
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    result.error = errno;
    return result;
  }
  pid_t helper = fork();
  if (helper == 0) {
    close(fds[0]);
    runHelper(fds[1], argv.data(), cwd.empty() ? nullptr : cwd.c_str(), waitMs);
  }
  close(fds[1]);
  if (helper < 0) {
    result.error = errno;
    close(fds[0]);
    return result;
  }
  char record[1 + sizeof(int)];
  std::size_t got = 0;
  for (;;) {
    ssize_t n = read(fds[0], record + got, sizeof record - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
    if (got < sizeof record) continue;
    got = 0;
    int value;
    std::memcpy(&value, record + 1, sizeof value);
    if (record[0] == kExited) {
      result.exitCode = value;
    } else if (record[0] == kStartedPid) {
      result.pid = value;
    } else {
      result.error = value;
      result.cwdFailed = record[0] == kCwdFailed;
    }
  }
  close(fds[0]);
  while (waitpid(helper, nullptr, 0) < 0 && errno == EINTR) {
  }
  return result;
}

}  // namespace shell
