// The program's module file name and the Windows and system directories.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "host/environment.h"
#include "host/guarded.h"
#include "kernel/kernel.h"
#include "kernel/kernel_p.h"

namespace fs = std::filesystem;

namespace kernel {

Q_LOGGING_CATEGORY(lcKernel, "pelmora.kernel", QtCriticalMsg)

namespace {

std::string firstArgument() {
  int fd = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char buf[4096];
  ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (n <= 0) return {};
  buf[n] = '\0';
  return buf;
}

// argv[0] made absolute the way the shell found it: against the working directory when it names
// a path, along PATH when it is a bare name. Links are not resolved, so a program started through
// a link sees the link's name.
std::string programHostPath() {
  std::string arg = firstArgument();
  std::error_code ec;
  if (arg.find('/') != std::string::npos) return fs::absolute(arg, ec).lexically_normal().string();
  if (!arg.empty()) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t i = 0;
    while (i <= dirs.size()) {
      std::size_t j = dirs.find(':', i);
      if (j == std::string::npos) j = dirs.size();
      fs::path candidate = fs::path(j > i ? dirs.substr(i, j - i) : ".") / arg;
      if (access(candidate.c_str(), X_OK) == 0)
        return fs::absolute(candidate, ec).lexically_normal().string();
      i = j + 1;
    }
  }
  return fs::read_symlink("/proc/self/exe", ec).string();
}

const std::string& moduleFileName() {
  static std::once_flag once;
  static std::string name;
  std::call_once(once, [] { name = host::toDosPath(programHostPath()).value_or(std::string()); });
  return name;
}

// The classic contract: the length copied without the NUL, or the size the buffer needs when it
// is too small (and then nothing is copied).
UINT copyDirectory(std::string_view dir, LPSTR buffer, UINT size) {
  host::rootDirectory();  // the directories exist once a program asks for them
  if (!buffer || size < dir.size() + 1) return static_cast<UINT>(dir.size() + 1);
  std::memcpy(buffer, dir.data(), dir.size());
  buffer[dir.size()] = '\0';
  return static_cast<UINT>(dir.size());
}

}  // namespace
}  // namespace kernel

int GetModuleFileName(HINSTANCE, LPSTR lpszFilename, int cbFileName) {
  if (!lpszFilename || cbFileName <= 0) return 0;
  auto emptied = [&] {
    lpszFilename[0] = '\0';
    return 0;
  };
  return host::guarded(kernel::lcKernel, emptied, [&]() -> int {
    const std::string& name = kernel::moduleFileName();
    const int n = std::min<int>(static_cast<int>(name.size()), cbFileName - 1);
    std::memcpy(lpszFilename, name.data(), static_cast<std::size_t>(n));
    lpszFilename[n] = '\0';
    return n;
  });
}

UINT GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath) {
  return kernel::copyDirectory(host::kWindowsDirectory, lpszSysPath, cbSysPath);
}

UINT GetSystemDirectory(LPSTR lpszSysPath, UINT cbSysPath) {
  return kernel::copyDirectory(host::kSystemDirectory, lpszSysPath, cbSysPath);
}
