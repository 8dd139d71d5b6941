// Starting host programs from an argument vector (never through a shell), detached from the
// calling program.
// Private to the shell module: its own sources and tests include this; nothing else does.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct LaunchResult {
  int error = 0;           // errno of the failed start (chdir or exec), 0 when the program runs
  bool cwdFailed = false;  // the error came from entering the working directory
  int pid = 0;             // the started program's process id
  int exitCode = -1;       // with a wait: the exit status, -1 when still running at its end (or killed)
};

// Starts argv[0] (a host path) with the arguments in cwd (the current one when empty), in a
// session of its own, and returns once it has been loaded. With waitMs above 0 it also waits
// that long for the program to end and reports its exit status; the program is left running
// when it takes longer.
LaunchResult launch(const std::vector<std::string>& argv, const std::string& cwd, int waitMs = 0);

}  // namespace shell
