// Finding programs along the DOS search order, and command lines for host programs.
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

#include "host/environment.h"
#include "host/environment_p.h"

namespace host {
namespace {

// Resolves a DOS program name to a host file and prepares command lines for host programs.
// findProgram expands the name through candidateNames, then tries it as a path or, for a bare
// name, looks in the current, Windows and system directories and after them along the host's PATH;
// the first regular file wins. splitCommandLine cuts a command line into arguments, and
// hostArgument turns one argument into a host path where it reads as one.
bool isRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDriveQualified(const std::string& s) {
  return s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
}

// The dot is sought only after the last separator: C:\MY.DIR\EDIT gives C:\MY.DIR\EDIT.EXE, then
// the name itself, while SETUP.COM is tried only as it stands.
std::vector<std::string> candidateNames(const std::string& name) {
  const std::size_t sep = name.find_last_of("\\/:");
  const std::string last = sep == std::string::npos ? name : name.substr(sep + 1);
  if (last.find('.') != std::string::npos) return {name};
  return {name + ".EXE", name};
}

std::vector<std::string> hostSearchPath() {
  std::vector<std::string> dirs;
  const char* path = std::getenv("PATH");
  std::string s = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t i = 0;
  // The bound is <= so that an empty last entry counts: "/bin:" gives "/bin" and ".", an empty
  // entry meaning the current directory.
  while (i <= s.size()) {
    std::size_t j = s.find(':', i);
    if (j == std::string::npos) j = s.size();
    dirs.push_back(j > i ? s.substr(i, j - i) : std::string("."));
    i = j + 1;
  }
  return dirs;
}

}  // namespace

std::optional<std::string> findProgram(const std::string& dosName) {
  if (dosName.empty()) return std::nullopt;
  const std::vector<std::string> names = candidateNames(dosName);
  if (dosName.find_first_of("\\/:") != std::string::npos) {
    for (const std::string& n : names) {
      std::optional<std::string> host = toHostPath(n);
      if (host && isRegularFile(*host)) return host;
    }
    return std::nullopt;
  }
  for (const std::string& dir :
       {currentDosDirectory(), std::string(kWindowsDirectory), std::string(kSystemDirectory)}) {
    for (const std::string& n : names) {
      std::optional<std::string> host = toHostPath(dir + "\\" + n);
      if (host && isRegularFile(*host)) return host;
    }
  }
  for (const std::string& dir : hostSearchPath()) {
    for (const std::string& n : names) {
      std::optional<std::string> entry = matchEntry(dir, n);
      if (!entry) continue;
      std::string host = dir + "/" + *entry;
      if (isRegularFile(host)) return host;
    }
  }
  return std::nullopt;
}

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
  std::vector<std::string> out;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  for (char c : commandLine) {
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inArgument) out.push_back(std::move(current));
      current.clear();
      inArgument = false;
    } else if (c == '"') {
      // Quotes are dropped but begin an argument, so "" yields an empty one and a"b c"d yields ab
      // cd. An unclosed quote runs to the end.
      quoted = !quoted;
      inArgument = true;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) out.push_back(std::move(current));
  return out;
}

std::string hostArgument(const std::string& argument) {
  if (argument.empty()) return argument;
  if (isDriveQualified(argument) || argument.find('\\') != std::string::npos) {
    return toHostPath(argument).value_or(argument);
  }
  // A bare name counts as a path only when it names something; switches ("/S", "-v") never do.
  if (argument[0] == '/' || argument[0] == '-') return argument;
  std::optional<std::string> host = toHostPath(argument);
  struct stat st;
  return host && stat(host->c_str(), &st) == 0 ? *host : argument;
}

}  // namespace host
