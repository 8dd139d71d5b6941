// GetNumTasks: the tasks on the session bus, and the display's own shell.
#include "host/task.h"

#include <algorithm>

#include "host/guarded.h"
#include "host/windowmanager.h"
#include "kernel/kernel.h"
#include "kernel/kernel_p.h"

namespace {

// The window manager the shell's program starts for a bare display, SYSTEM.INI [boot] wm=.
void startShellWindowManager() {
  char command[260];
  GetPrivateProfileString("boot", "wm", "openbox", command, sizeof command, "SYSTEM.INI");
  host::startSessionWindowManager(command);
}

}  // namespace

UINT GetNumTasks() {
  return host::guarded(kernel::lcKernel, UINT{1}, [&]() -> UINT {
    UINT count = 1;
    if (std::optional<std::vector<std::string>> names = host::taskNames()) {
      // The calling program is a task even before it registers.
      const bool self = std::find(names->begin(), names->end(), host::taskName()) != names->end();
      count = static_cast<UINT>(names->size()) + (self ? 0 : 1);
    }
    if (host::displayHasShell()) ++count;
    // Alone on a display without a shell, the caller is the shell: once it has taken the answer,
    // its windows get the frames the old platform drew.
    if (count == 1) startShellWindowManager();
    return count;
  });
}
