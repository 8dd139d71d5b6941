// The machine as the shell sees it, through the host environment and the kernel's profile files.
#include "host/environment.h"
#include "kernel/kernel.h"
#include "shell/hostenv_p.h"

namespace shell {

// Thin adapters that give the shell module its view of paths, WIN.INI and command lines, mostly by
// forwarding to the host environment. Only findProgram adds a rule of its own, a caller-chosen
// directory searched first.
std::string absoluteDosPath(const std::string& dos) { return host::absoluteDosPath(dos); }
std::string windowsDirectory() {
  char dir[260];
  UINT n = GetWindowsDirectory(dir, sizeof dir);
  // On success n is the length without the NUL; a buffer too small yields the size needed instead,
  // which the upper bound rejects.
  return n > 0 && n < sizeof dir ? std::string(dir, n) : std::string(host::kWindowsDirectory);
}
std::string currentDirectory() { return host::currentDosDirectory(); }

std::string winIniString(const std::string& section, const std::string& key) {
  std::vector<char> buffer(4096);
  int n = GetProfileString(section.c_str(), key.c_str(), "", buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<std::size_t>(std::max(n, 0)));
}

std::optional<std::string> findProgram(const std::string& dosName, const std::string& currentDir) {
  if (dosName.empty()) return std::nullopt;
  const bool bare = dosName.find_first_of("\\/:") == std::string::npos;
  // Names with a path or drive skip this step and are resolved as given.
  if (bare && !currentDir.empty()) {
    if (auto inDir = host::findProgram(currentDir + "\\" + dosName)) return inDir;
  }
  return host::findProgram(dosName);
}

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
  return host::splitCommandLine(commandLine);
}
std::string hostArgument(const std::string& argument) { return host::hostArgument(argument); }

}  // namespace shell
