// DOS paths to host paths through the environment's drives.
#include "afx/hostpath_p.h"
#include "host/environment.h"

namespace afx {

std::optional<std::string> hostPath(const char* dosPath) {
  if (!dosPath || !*dosPath) return std::nullopt;
  return host::toHostPath(dosPath);
}

}  // namespace afx
