// Profile files: GetPrivateProfileString and its relatives on host files, with writes that
// lock the file and replace it atomically.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>

#include "host/environment.h"
#include "host/files.h"
#include "host/guarded.h"
#include "kernel/kernel.h"
#include "kernel/kernel_p.h"
#include "kernel/profile_p.h"

namespace kernel {
namespace {

constexpr const char* kWinIni = "WIN.INI";

// A bare file name lies in the Windows directory; anything else is a DOS path.
std::optional<std::string> profilePath(LPCSTR file) {
  if (!file || !*file) return std::nullopt;
  std::string name(file);
  if (name.find_first_of("\\/:") == std::string::npos)
    name = std::string(host::kWindowsDirectory) + "\\" + name;
  return host::toHostPath(name);
}

// The text of a profile: empty for a file that is not there; nothing, with errno set, for one
// that is there but cannot be read. Only a regular file is a profile: a pipe or a device would
// block or never end.
// NOTE: every call reads the file whole, up to the bound of host::kProfileLimit (4 MiB), and
// parses it anew, so a reader always sees the latest text and nothing can go stale. Past the
// bound a profile is not read at all rather than read in part: callers that must not go on with
// the defaults ask IsProfileReadable (the setup program for its script), and writes refuse it,
// since they could not keep what they did not read. Streaming the file in bounded memory instead
// would read it once for every key asked, a few hundred times per setup script; a cache of the
// parsed text would hold all of a large file in memory. Real profiles are kilobytes; the bound
// leaves a thousandfold room and keeps every call cheap.
std::optional<std::string> loadProfile(LPCSTR file) {
  std::optional<std::string> path = profilePath(file);
  if (!path) return std::string();
  std::optional<std::string> text = host::readRegularFile(*path, host::kProfileLimit);
  if (!text && (errno == ENOENT || errno == ENOTDIR)) return std::string();
  return text;
}

std::string readProfile(LPCSTR file) { return loadProfile(file).value_or(std::string()); }

// Opens and locks the file itself. A writer that held the lock may have replaced the file in the
// meantime; then the lock is on the old file and the new one is locked instead. Each such turn
// means another writer got its write done; one that writes again and again can win many turns in
// a row, so the bound is in time, not in turns.
int lockProfile(const std::string& path, bool create) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    int fd = host::openRegularFile(path, O_RDWR | (create ? O_CREAT : 0), 0644);
    if (fd < 0) return -1;
    struct stat locked, current;
    if (flock(fd, LOCK_EX) == 0 && fstat(fd, &locked) == 0 && stat(path.c_str(), &current) == 0 &&
        locked.st_ino == current.st_ino && locked.st_dev == current.st_dev) {
      return fd;
    }
    close(fd);
  }
  return -1;
}

// Applies an edit to a profile file under its lock. A missing file is made only when the edit
// adds something; a file past the bound, or an edit that would take it there, is refused.
bool editProfile(LPCSTR file, bool adds, const std::function<std::string(std::string_view)>& edit) {
  std::optional<std::string> path = profilePath(file);
  if (!path) return false;
  std::error_code ec;
  // A profile reached through a link is written where the link points.
  const std::filesystem::path target = std::filesystem::weakly_canonical(*path, ec);
  const std::string real = ec ? *path : target.string();
  struct stat st;
  if (!adds && stat(real.c_str(), &st) != 0) return true;
  int fd = lockProfile(real, adds);
  if (fd < 0) return false;
  bool ok = false;
  std::optional<std::string> text;
  if ((text = host::readBounded(fd, host::kProfileLimit))) {
    // What is written must read back: a text past the bound would read as defaults only.
    const std::string edited = edit(*text);
    ok = edited == *text || (edited.size() <= host::kProfileLimit && host::replaceFile(real, edited));
  }
  close(fd);
  return ok;
}

// Copies a string into a caller's buffer, cut to its size minus one.
int copyOut(const std::string& s, LPSTR buffer, int size) {
  const int n = std::min<int>(static_cast<int>(std::min<std::size_t>(s.size(), INT_MAX)), size - 1);
  std::memcpy(buffer, s.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

// Copies names as NUL-terminated strings ending with a second NUL. When they do not fit, the
// last one is cut and the list still ends with two NULs; the result is then the size minus two.
int copyList(const std::vector<std::string>& names, LPSTR buffer, int size) {
  std::string list;
  for (const std::string& n : names) list.append(n).push_back('\0');
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  if (list.size() + 1 <= static_cast<std::size_t>(size)) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    if (list.empty()) buffer[1] = '\0';
    return static_cast<int>(list.size());
  }
  std::memcpy(buffer, list.data(), static_cast<std::size_t>(size - 2));
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

std::string_view trimmedDefault(LPCSTR def) {
  std::string_view d = def ? def : "";
  while (!d.empty() && (d.back() == ' ' || d.back() == '\t')) d.remove_suffix(1);
  return d;
}

// What a write may hold: a line break would split the line, a '=' in a key or a ']' in a
// section name would read back as something else.
bool writable(LPCSTR section, LPCSTR key, LPCSTR value) {
  auto clean = [](LPCSTR s, const char* extra) {
    return !s || (std::strpbrk(s, "\r\n") == nullptr && std::strpbrk(s, extra) == nullptr);
  };
  std::string_view k = key ? key : "";
  while (!k.empty() && (k.front() == ' ' || k.front() == '\t')) k.remove_prefix(1);
  const bool keyStartsLine = !k.empty() && (k.front() == ';' || k.front() == '[');
  return clean(section, "]") && clean(key, "=") && clean(value, "") && !keyStartsLine && !(key && k.empty());
}

}  // namespace
}  // namespace kernel

using namespace kernel;

int GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                            int cbReturnBuffer, LPCSTR lpszFilename) {
  if (!lpszReturnBuffer || cbReturnBuffer <= 0) return 0;
  auto emptied = [&] {
    lpszReturnBuffer[0] = '\0';
    return 0;
  };
  return host::guarded(lcKernel, emptied, [&]() -> int {
    const std::string text = readProfile(lpszFilename);
    if (!lpszSection) return copyList(profileSections(text), lpszReturnBuffer, cbReturnBuffer);
    if (!lpszEntry) return copyList(profileKeys(text, lpszSection), lpszReturnBuffer, cbReturnBuffer);
    std::optional<std::string> value = profileValue(text, lpszSection, lpszEntry);
    return copyOut(value ? *value : std::string(trimmedDefault(lpszDefault)), lpszReturnBuffer,
                   cbReturnBuffer);
  });
}

UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFilename) {
  if (!lpszSection || !lpszEntry) return static_cast<UINT>(nDefault);
  return host::guarded(lcKernel, static_cast<UINT>(nDefault), [&]() -> UINT {
    std::optional<std::string> value = profileValue(readProfile(lpszFilename), lpszSection, lpszEntry);
    return static_cast<UINT>(value ? profileNumber(*value) : nDefault);
  });
}

BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString, LPCSTR lpszFilename) {
  // Writes go to the file at once, so there is never anything to flush.
  if (!lpszSection) return !lpszEntry && !lpszString && lpszFilename ? TRUE : FALSE;
  if (!writable(lpszSection, lpszEntry, lpszString)) return FALSE;
  return host::guarded(lcKernel, FALSE, [&]() -> BOOL {
    const std::string section = lpszSection;
    if (!lpszEntry) {
      return editProfile(lpszFilename, false,
                         [&](std::string_view text) { return profileWithoutSection(text, section); });
    }
    const std::string key = lpszEntry;
    const std::optional<std::string> value =
        lpszString ? std::optional<std::string>(lpszString) : std::nullopt;
    return editProfile(lpszFilename, value.has_value(),
                       [&](std::string_view text) { return profileWithValue(text, section, key, value); });
  });
}

BOOL IsProfileReadable(LPCSTR lpszFilename) {
  return host::guarded(lcKernel, FALSE, [&]() -> BOOL { return loadProfile(lpszFilename) ? TRUE : FALSE; });
}

int GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                     int cbReturnBuffer) {
  return GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault, lpszReturnBuffer, cbReturnBuffer,
                                 kWinIni);
}

UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  return GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, kWinIni);
}

BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString) {
  return WritePrivateProfileString(lpszSection, lpszEntry, lpszString, kWinIni);
}
