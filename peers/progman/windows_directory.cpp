// The Windows directory through the kernel and the environment's path mapping.
#include "peers/progman/windows_directory.h"

#include "host/environment.h"
#include "kernel/kernel.h"

namespace peer {

WindowsDirectory windowsDirectory() {
  char buffer[260] = {0};
  const UINT n = GetWindowsDirectory(buffer, sizeof buffer);
  WindowsDirectory dir;
  dir.dos = n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string(host::kWindowsDirectory);
  if (std::optional<std::string> host = host::toHostPath(dir.dos)) dir.host = *host;
  std::error_code ec;
  if (!dir.host.empty()) std::filesystem::create_directories(dir.host, ec);
  return dir;
}

}  // namespace peer
