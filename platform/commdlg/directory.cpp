// Directory listings, patterns and drives for the file dialogs, on the environment's DOS paths.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "commdlg/filedialog_p.h"
#include "host/environment.h"
#include "user/ansi.h"

namespace commdlg {
namespace {

// Matches DOS names against wildcard patterns and answers the dialogs' questions about
// directories, files and drives. DOS paths come in and go through host::toHostPath before the file
// system is asked; a path without a host counterpart counts as unreadable or absent. A listing
// turns each host entry back into its DOS name before matching, so patterns see the names the user
// sees. Nothing is kept between calls.
bool sameChar(char a, char b) { return AnsiUpperChar(a) == AnsiUpperChar(b); }

// A star tries the rest of the pattern at each position of the name, its end included. For "AB.C"
// and "*.C" the tries start at "AB.C", "B.C" and ".C", and the third matches. A question mark
// takes exactly one character.
bool matchOne(const char* name, const char* pattern) {
  for (; *pattern; ++pattern) {
    if (*pattern == '*') {
      for (const char* rest = name;; ++rest) {
        if (matchOne(rest, pattern + 1)) return true;
        if (!*rest) return false;
      }
    }
    if (!*name || (*pattern != '?' && !sameChar(*name, *pattern))) return false;
    ++name;
  }
  return !*name;
}

bool matchesPattern(const std::string& name, std::string pattern) {
  // A name without a dot also matches a pattern ending in ".*": for "README", "*.*" is cut to "*".
  // Without this "*.*" would hide such files.
  if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
      name.find('.') == std::string::npos)
    pattern.resize(pattern.size() - 2);
  return matchOne(name.c_str(), pattern.c_str());
}

std::string lastComponent(const std::string& dosPath) {
  std::size_t at = dosPath.find_last_of("\\:");
  return at == std::string::npos ? dosPath : dosPath.substr(at + 1);
}

bool lessNoCase(const std::string& a, const std::string& b) { return host::ansiCompareNoCase(a, b) < 0; }

// The result means something only when ok is true, so callers test ok first.
struct stat hostStat(const std::string& dosPath, bool& ok) {
  struct stat st {};
  auto h = host::toHostPath(dosPath);
  ok = h && stat(h->c_str(), &st) == 0;
  return st;
}

}  // namespace

bool hasWildcards(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

bool matchesPatterns(const std::string& name, const std::string& patterns) {
  // For "*.a;*.b" the parts start at 0 and 4, then pos becomes 8, past the size of 7, and the loop
  // ends. Blank parts are skipped, so an empty list matches nothing.
  for (std::size_t pos = 0; pos <= patterns.size();) {
    std::size_t end = std::min(patterns.find(';', pos), patterns.size());
    std::string one = patterns.substr(pos, end - pos);
    one.erase(0, one.find_first_not_of(' '));
    one.erase(one.find_last_not_of(' ') + 1);
    if (!one.empty() && matchesPattern(name, one)) return true;
    pos = end + 1;
  }
  return false;
}

// No value means the directory could not be opened; an empty Listing is a readable directory with
// nothing to show. An error halfway keeps the entries read so far.
std::optional<Listing> listDirectory(const std::string& dosDirectory, const std::string& patterns) {
  auto hostDir = host::toHostPath(dosDirectory);
  if (!hostDir) return std::nullopt;
  std::error_code ec;
  std::filesystem::directory_iterator it(*hostDir, ec);
  if (ec) return std::nullopt;
  Listing listing;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string hostName = it->path().filename().string();
    if (hostName.empty() || hostName[0] == '.') continue;
    auto dos = host::toDosPath(it->path().string());
    if (!dos) continue;
    std::string name = lastComponent(*dos);
    std::error_code typeError;
    // Directories are listed whatever the patterns say, so the user can still walk through them.
    // An entry whose type cannot be read is treated as a file.
    if (it->is_directory(typeError)) {
      listing.directories.push_back(name);
    } else if (matchesPatterns(name, patterns)) {
      listing.files.push_back(name);
    }
  }
  std::sort(listing.files.begin(), listing.files.end(), lessNoCase);
  std::sort(listing.directories.begin(), listing.directories.end(), lessNoCase);
  return listing;
}

std::vector<char> availableDrives() {
  std::vector<char> drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    auto root = host::driveRoot(letter);
    std::error_code ec;
    if (root && std::filesystem::is_directory(*root, ec)) drives.push_back(letter);
  }
  return drives;
}

bool isDosDirectory(const std::string& dosPath) {
  bool ok = false;
  struct stat st = hostStat(dosPath, ok);
  return ok && S_ISDIR(st.st_mode);
}

bool isDosFile(const std::string& dosPath) {
  bool ok = false;
  struct stat st = hostStat(dosPath, ok);
  return ok && !S_ISDIR(st.st_mode);
}

}  // namespace commdlg
