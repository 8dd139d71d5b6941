// GetNumTasks: the tasks on the session bus, and the display's own shell.
#include "host/task.h"

#include <algorithm>

#include "kernel/kernel.h"

UINT GetNumTasks() {
  try {
    UINT count = 1;
    if (std::optional<std::vector<std::string>> names = host::taskNames()) {
      // The calling program is a task even before it registers.
      const bool self = std::find(names->begin(), names->end(), host::taskName()) != names->end();
      count = static_cast<UINT>(names->size()) + (self ? 0 : 1);
    }
    if (host::displayHasShell()) ++count;
    return count;
  } catch (...) {
    return 1;
  }
}
