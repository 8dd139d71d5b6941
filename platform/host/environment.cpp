// The environment's root, its drives and the mapping between DOS paths and host paths.
#include "host/environment.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "host/environment_p.h"
#include "host/text_p.h"

namespace fs = std::filesystem;

namespace host {

// Translates between DOS paths and host paths. A DOS path is first parsed into a drive letter and
// a list of components, resolved against the stored current directory; the drive is then looked up
// under the root's dosdevices directory and the components are matched to host entries. The way
// back tries the drive letters and keeps the one whose root covers most of the path. The root and
// the current directory are process-wide, each behind its own mutex, and neither mutex may be
// locked again by the thread holding it.
Q_LOGGING_CATEGORY(lcHost, "pelmora.host", QtCriticalMsg)

namespace {

std::mutex g_rootMutex;
bool g_rootReady = false;
std::string g_root;

std::mutex g_cwdMutex;
std::string g_cwd;

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string computeRoot() {
  if (const char* r = std::getenv("PELMORA_ROOT"); r && *r) {
    // Made absolute here so that a later change of the host working directory does not move the
    // root.
    return withoutTrailingSlash(fs::absolute(r).lexically_normal().string());
  }
  std::string data;
  // A relative XDG_DATA_HOME is ignored and the home directory used instead.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') {
    data = x;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : "/tmp";
    }
    data = std::string(home) + "/.local/share";
  }
  return withoutTrailingSlash(data) + "/pelmora";
}

// A parsed absolute path. The parts hold no separators, empty strings, "." or ".."; an empty list
// means the root of the drive.
struct DosParts {
  char drive = 'C';
  std::vector<std::string> parts;
};

void appendComponents(std::vector<std::string>& parts, std::string_view rest) {
  std::size_t i = 0;
  while (i <= rest.size()) {
    std::size_t j = rest.find('\\', i);
    if (j == std::string_view::npos) j = rest.size();
    std::string_view part = rest.substr(i, j - i);
    if (part == "..") {
      // At the drive's root there is nothing to drop, so a surplus ".." has no effect.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    i = j + 1;
  }
}

DosParts parseDosPath(const std::string& dosPath) {
  std::string path = dosPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  DosParts current;
  // The stored directory comes from joinDos or is the default, so it starts with a letter, a colon
  // and a backslash, which the indexing below relies on. With C:\GAMES\CHESS current, "..\DATA"
  // gives C:\GAMES\DATA, "\X" gives C:\X and "D:x" gives D:\x.
  const std::string cwd = currentDosDirectory();
  current.drive = cwd[0];
  appendComponents(current.parts, std::string_view(cwd).substr(2));

  DosParts out;
  std::string_view rest = path;
  bool hasDrive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
  out.drive = hasDrive ? static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))) : current.drive;
  if (hasDrive) rest.remove_prefix(2);
  // Relative paths start from the current directory, but only on its own drive: the layer keeps
  // one current directory, not one per drive.
  if ((rest.empty() || rest[0] != '\\') && out.drive == current.drive) out.parts = current.parts;
  appendComponents(out.parts, rest);
  return out;
}

std::string joinDos(const DosParts& p) {
  std::string out{p.drive, ':', '\\'};
  for (std::size_t i = 0; i < p.parts.size(); ++i) {
    if (i) out += '\\';
    out += p.parts[i];
  }
  return out;
}

std::string joinHost(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

}  // namespace

std::optional<std::string> matchEntry(const std::string& dir, const std::string& ansiName) {
  const QString wanted = fromAnsi(ansiName);
  const std::string exact = wanted.toUtf8().toStdString();
  struct stat st;
  // lstat does not follow links, so a link with a missing target still counts as an entry. A hit
  // here spares reading the directory.
  if (lstat(joinHost(dir, exact).c_str(), &st) == 0) return exact;
  DIR* d = opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::vector<std::string> matches;
  while (const dirent* e = readdir(d)) {
    const QString name = QString::fromUtf8(e->d_name);
    const std::string ansi = toAnsi(name);
    // Names that do not survive the round trip are skipped, since their converted form could match
    // a name they do not have.
    if (fromAnsi(ansi) != name) continue;  // not expressible in the ANSI code page
    if (ansiCompareNoCase(ansi, ansiName) == 0) matches.emplace_back(e->d_name);
  }
  closedir(d);
  if (matches.empty()) return std::nullopt;
  // readdir gives no fixed order; taking the smallest name makes the choice repeatable, so
  // "README" wins over "Readme".
  return *std::min_element(matches.begin(), matches.end());
}

namespace {

std::optional<std::string> driveRootUnder(const std::string& root, char letter) {
  const std::string dev = root + "/dosdevices/";
  // The lower-case entry is tried first, so "c:" wins when "C:" exists too.
  for (char c : {static_cast<char>(std::tolower(static_cast<unsigned char>(letter))),
                 static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))}) {
    const std::string entry = dev + c + ":";
    // One readlink tells a link (with its target) from another entry (EINVAL) and from none.
    char link[4096];
    const ssize_t n = ::readlink(entry.c_str(), link, sizeof link);
    if (n < 0 && errno == EINVAL) return entry;
    if (n < 0) continue;
    fs::path target(std::string(link, static_cast<std::size_t>(n)));
    // readlink cuts a long target silently, so a completely filled buffer may hold just its
    // beginning.
    if (static_cast<std::size_t>(n) == sizeof link) {
      std::error_code ec;
      target = fs::read_symlink(entry, ec);  // a target longer than the buffer
      if (ec) return std::nullopt;
    }
    // Link targets are relative to the directory holding the link: under root /r, "../drive_c"
    // becomes /r/drive_c.
    if (target.is_relative()) target = fs::path(dev) / target;
    return withoutTrailingSlash(target.lexically_normal().string());
  }
  return std::nullopt;
}

// Compares whole components: "/data/ab" is not under "/data/a", because the character after the
// root must be a slash.
bool underRoot(const std::string& path, const std::string& root) {
  if (root == "/") return path.size() >= 1 && path[0] == '/';
  return path == root ||
         (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

}  // namespace

const std::string& rootDirectory() {
  std::lock_guard lock(g_rootMutex);
  if (!g_rootReady) {
    g_root = computeRoot();
    g_rootReady = true;
    // Runs with g_rootMutex held, so nothing it calls may come back to rootDirectory. mapDosPath
    // takes the root as an argument and does not lock that mutex.
    makeDefaults(g_root);
  }
  return g_root;
}

void resetEnvironment() {
  // References returned by rootDirectory refer to g_root itself, so holders see it emptied here
  // and changed by the next call.
  std::lock_guard lock(g_rootMutex);
  g_rootReady = false;
  g_root.clear();
}

int ansiCompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, so accented letters sort after ASCII instead of turning
    // negative.
    const int ca = static_cast<unsigned char>(ansiLower(a[i]));
    const int cb = static_cast<unsigned char>(ansiLower(b[i]));
    if (ca != cb) return ca - cb;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::optional<std::string> driveRoot(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  return driveRootUnder(rootDirectory(), letter);
}

std::string absoluteDosPath(const std::string& dosPath) { return joinDos(parseDosPath(dosPath)); }

std::optional<std::string> mapDosPath(const std::string& root, const std::string& dosPath) {
  const DosParts p = parseDosPath(dosPath);
  std::optional<std::string> host = driveRootUnder(root, p.drive);
  if (!host) return std::nullopt;
  // Most paths name their entries in the case they have: when the whole path exists as named,
  // every component does, and one lstat stands for the lookup of each.
  if (!p.parts.empty()) {
    std::string exact = *host;
    for (const std::string& part : p.parts) exact = joinHost(exact, fromAnsi(part).toUtf8().toStdString());
    struct stat st;
    if (lstat(exact.c_str(), &st) == 0) return exact;
  }
  bool exists = true;
  // After the first component without a match, the rest keep their given spelling and no more
  // directories are searched. If Games exists without a NEW inside, C:\games\NEW\a.txt maps to
  // Games/NEW/a.txt under the drive's root, so paths yet to be created can be mapped.
  for (const std::string& part : p.parts) {
    std::optional<std::string> name = exists ? matchEntry(*host, part) : std::nullopt;
    if (!name) {
      exists = false;
      name = fromAnsi(part).toUtf8().toStdString();
    }
    *host = joinHost(*host, *name);
  }
  return host;
}

std::optional<std::string> toHostPath(const std::string& dosPath) {
  return mapDosPath(rootDirectory(), dosPath);
}

std::optional<std::string> toDosPath(const std::string& hostPath) {
  if (hostPath.empty()) return std::nullopt;
  std::error_code ec;
  const fs::path absolute = fs::absolute(hostPath, ec).lexically_normal();
  if (ec) return std::nullopt;
  // The path as written, and with its directory's links resolved (the last component stays as
  // it is, so a program started through a link keeps the link's name).
  std::vector<std::string> forms{withoutTrailingSlash(absolute.string())};
  fs::path parent = fs::weakly_canonical(absolute.parent_path(), ec);
  if (!ec && absolute.has_filename())
    forms.push_back(withoutTrailingSlash((parent / absolute.filename()).string()));

  std::string bestRest;
  char bestDrive = 0;
  std::size_t bestLength = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::optional<std::string> root = driveRoot(letter);
    if (!root) continue;
    std::vector<std::string> roots{*root};
    fs::path canonical = fs::weakly_canonical(*root, ec);
    if (!ec) roots.push_back(withoutTrailingSlash(canonical.string()));
    for (const std::string& r : roots) {
      for (const std::string& f : forms) {
        if (!underRoot(f, r)) continue;
        const std::size_t length = r == "/" ? 1 : r.size() + 1;
        if (bestDrive && length <= bestLength) continue;
        bestDrive = letter;
        bestLength = length;
        bestRest = f.size() > length ? f.substr(length) : std::string();
      }
    }
  }
  if (!bestDrive) return std::nullopt;
  std::string dos{bestDrive, ':', '\\'};
  const QString rest = QString::fromUtf8(bestRest.data(), static_cast<qsizetype>(bestRest.size()));
  std::string ansi = toAnsi(rest);
  // A name with no ANSI form (another script, bytes that are not UTF-8) would come out with
  // question marks and map back to another file, or none: it has no DOS path.
  if (fromAnsi(ansi) != rest || rest.toUtf8() != QByteArray::fromStdString(bestRest)) return std::nullopt;
  std::replace(ansi.begin(), ansi.end(), '/', '\\');
  return dos + ansi;
}

std::string currentDosDirectory() {
  std::lock_guard lock(g_cwdMutex);
  return g_cwd.empty() ? std::string("C:\\") : g_cwd;
}

void setCurrentDosDirectory(const std::string& dosPath) {
  // Resolved before locking: parsing calls currentDosDirectory, which takes the same mutex and
  // would deadlock. Whether the directory exists is not checked.
  std::string absolute = absoluteDosPath(dosPath);
  std::lock_guard lock(g_cwdMutex);
  g_cwd = std::move(absolute);
}

}  // namespace host
