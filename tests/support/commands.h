// Host commands run by tests: a shell command's output and exit status, and the argument by
// which dbus-send passes a DDE command's bytes.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

struct CommandOutput {
  int status = -1;     // the exit status; -1 when the command did not exit normally
  std::string output;  // its standard output and error, interleaved as written
};

// Runs a command line through the shell and waits for it to end.
inline CommandOutput runCommand(const std::string& command) {
  CommandOutput result;
  if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) result.output += buffer;
    int status = pclose(p);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return result;
}

// dbus-send's array:byte argument of a text and its terminating NUL, as a DDE client sends an
// execute command's data.
inline std::string dbusByteArray(const std::string& text) {
  std::string list = "array:byte:";
  for (unsigned char c : text) list += std::to_string(c) + ",";
  return list + "0";
}

}  // namespace testsupport
