// A second real process for tests: started with its standard output on a pipe, read line by line,
// and killed when the test lets go of it.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// The directory of the running test program, where every program of the build lies.
inline std::string binDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

class ChildProcess {
 public:
  // argv[0] is the program's path; with argv0 set, the program sees that as its argv[0].
  explicit ChildProcess(std::vector<std::string> argv, const std::string& argv0 = {}) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> args;
    const std::string program = argv[0];
    if (!argv0.empty()) argv[0] = argv0;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, args.data(), environ) != 0) m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    m_out = fds[0];
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (m_pid > 0 && !m_reaped) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) close(m_out);
  }

  pid_t pid() const { return m_pid; }

  // The next line of its output without the line break; empty at the end or after 20 s of silence.
  std::string readLine() {
    std::string line;
    char c;
    while (true) {
      pollfd p{m_out, POLLIN, 0};
      if (poll(&p, 1, 20000) <= 0 || read(m_out, &c, 1) != 1 || c == '\n') return line;
      line += c;
    }
  }

  // Waits for the process to end; its exit status (-1 when a signal ended it).
  int wait() {
    int status = 0;
    if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid) return -1;
    m_reaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Asks the process to end (SIGTERM) and waits for it.
  int terminate() {
    if (m_pid > 0 && !m_reaped) kill(m_pid, SIGTERM);
    return wait();
  }

  // True while the process runs (it has not ended yet).
  bool running() {
    if (m_pid <= 0 || m_reaped) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_reaped = true;
      return false;
    }
    return true;
  }

 private:
  pid_t m_pid = 0;
  int m_out = -1;
  bool m_reaped = false;
};

}  // namespace testsupport
