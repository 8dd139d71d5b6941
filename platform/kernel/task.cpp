// GetNumTasks: the tasks on the session bus, and the display's own shell.
#include "host/task.h"

#include <algorithm>

#include "host/guarded.h"
#include "kernel/kernel.h"
#include "kernel/kernel_p.h"

UINT GetNumTasks() {
  return host::guarded(kernel::lcKernel, UINT{1}, [&]() -> UINT {
    UINT count = 1;
    if (std::optional<std::vector<std::string>> names = host::taskNames()) {
      // The calling program is a task even before it registers.
      const bool self = std::find(names->begin(), names->end(), host::taskName()) != names->end();
      count = static_cast<UINT>(names->size()) + (self ? 0 : 1);
    }
    if (host::displayHasShell()) ++count;
    return count;
  });
}
