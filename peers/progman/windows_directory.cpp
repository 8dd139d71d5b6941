// The Windows directory of the environment.
#include "peers/progman/windows_directory.h"

#include <cstdlib>

namespace peer {
namespace {

std::filesystem::path environmentRoot() {
  if (const char* root = std::getenv("PELMORA_ROOT"); root && *root) return root;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "pelmora";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "/") / ".local" / "share" / "pelmora";
}

}  // namespace

// FIXME: reads the environment's layout itself until the kernel's GetWindowsDirectory and the
// DOS-to-host mapping are available to link against.
WindowsDirectory windowsDirectory() {
  WindowsDirectory dir;
  dir.dos = "C:\\WINDOWS";
  dir.host = environmentRoot() / "drive_c" / "WINDOWS";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(environmentRoot() / "drive_c", ec)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
    if (name == "WINDOWS" && entry.is_directory()) dir.host = entry.path();
  }
  std::filesystem::create_directories(dir.host, ec);
  return dir;
}

}  // namespace peer
