// The registration database: REG.DAT in the Windows directory, text in the classic export form
// ("REGEDIT", then "HKEY_CLASSES_ROOT\key\subkey = value" lines). Readers take the file as it is
// (writers replace it atomically, so it is always whole); writers hold a lock on a file beside it
// from reading to replacing, so no two writers lose each other's keys.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "host/environment.h"
#include "host/files.h"
#include "host/guarded.h"
#include "shell/hostenv_p.h"
#include "shell/hosttypes_p.h"
#include "shell/log_p.h"
#include "shell/shell.h"
#include "user/user.h"

namespace shell {
namespace {

constexpr std::string_view kRootName = "HKEY_CLASSES_ROOT";

// The keys live in one table and name their subkeys by position in it, so that no walk, copy or
// destruction of the tree recurses: the depth of a key is whatever the file says. keys[0] is the
// root. A deleted key's subtree stays in the table, unreachable, until the next read.
struct Key {
  std::string name;
  std::optional<std::string> value;
  std::vector<std::size_t> children;  // in creation order
};

struct Database {
  std::vector<Key> keys{Key{}};
  // Each key by its parent and upper-cased name, for a lookup that does not scan the siblings.
  std::unordered_map<std::string, std::size_t> index;
  // Lines this module does not understand, written back unchanged so nothing is lost.
  std::vector<std::string> foreign;
};

using KeyPath = std::vector<std::string>;

struct OpenKey {
  KeyPath path;
};

struct Stamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  long long mtime = 0;
  bool operator==(const Stamp&) const = default;
};

// A call's error result, thrown from deep in the load or the store and returned at the interface.
struct Failure : std::exception {
  explicit Failure(LONG c) : code(c) {}
  const char* what() const noexcept override { return "the registry call failed with its error code"; }
  LONG code;
};

// The result for an exception that ends a call: a Failure's own code; otherwise out of memory, or
// a database the call could not handle.
LONG failureCode(const std::exception& e) {
  if (const auto* failure = dynamic_cast<const Failure*>(&e)) return failure->code;
  return host::outOfMemoryOr<LONG>(ERROR_OUTOFMEMORY, ERROR_BADDB)(e);
}

std::mutex g_mutex;
std::set<const OpenKey*> g_handles;
std::string g_cachePath;
Stamp g_cacheStamp;
Database g_cache;
// Set by modify when it stores a change (and by RegSetValue always), so the caller brings the
// host's file types in step.
thread_local bool g_stored = false;

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AnsiUpperChar(a[i]) != AnsiUpperChar(b[i])) return false;
  }
  return true;
}

std::string indexKey(std::size_t parent, std::string_view name) {
  // Names hold no control character, so one separates the parent from the name.
  std::string key = std::to_string(parent);
  key.push_back('\x01');
  for (char c : name) key.push_back(AnsiUpperChar(c));
  return key;
}

std::optional<std::size_t> child(const Database& db, std::size_t parent, std::string_view name) {
  auto it = db.index.find(indexKey(parent, name));
  if (it == db.index.end()) return std::nullopt;
  return it->second;
}

std::optional<std::size_t> find(const Database& db, const KeyPath& path) {
  std::size_t k = 0;
  for (const auto& part : path) {
    auto c = child(db, k, part);
    if (!c) return std::nullopt;
    k = *c;
  }
  return k;
}

std::size_t create(Database& db, const KeyPath& path) {
  std::size_t k = 0;
  for (const auto& part : path) {
    auto [it, added] = db.index.try_emplace(indexKey(k, part), db.keys.size());
    if (added) {
      db.keys.push_back(Key{part, std::nullopt, {}});
      db.keys[k].children.push_back(it->second);
    }
    k = it->second;
  }
  return k;
}

// Key names are kept one per line as "name = value", so a name may hold no control character and
// no " = ". Empty names (doubled backslashes) are refused; one leading or trailing backslash is
// allowed.
std::optional<KeyPath> splitPath(std::string_view text) {
  KeyPath path;
  if (!text.empty() && text.front() == '\\') text.remove_prefix(1);
  if (!text.empty() && text.back() == '\\') text.remove_suffix(1);
  if (text.empty()) return path;
  if (text.find(" = ") != std::string_view::npos) return std::nullopt;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t next = std::min(text.find('\\', pos), text.size());
    std::string_view part = text.substr(pos, next - pos);
    if (part.empty()) return std::nullopt;
    for (char c : part) {
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    }
    path.emplace_back(part);
    pos = next + 1;
  }
  return path;
}

std::string registryFile() {
  auto path = host::toHostPath(windowsDirectory() + "\\REG.DAT");
  if (!path) throw Failure{ERROR_CANTOPEN};
  return *path;
}

Stamp stampOf(const std::string& file) {
  struct stat st;
  if (stat(file.c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

bool startsWithRoot(std::string_view line) {
  if (line.size() < kRootName.size() || !sameName(line.substr(0, kRootName.size()), kRootName)) return false;
  return line.size() == kRootName.size() || line[kRootName.size()] == '\\' || line[kRootName.size()] == ' ';
}

void parseLine(Database& db, const std::string& line) {
  std::string_view rest = std::string_view(line).substr(kRootName.size());
  std::optional<std::string> value;
  std::string_view keyText = rest;
  if (std::size_t eq = rest.find(" = "); eq != std::string_view::npos) {
    keyText = rest.substr(0, eq);
    value = std::string(rest.substr(eq + 3));
  } else if (rest.size() >= 2 && rest.substr(rest.size() - 2) == " =") {
    keyText = rest.substr(0, rest.size() - 2);
    value = std::string();
  }
  auto path = splitPath(keyText);
  if (!path) {
    db.foreign.push_back(line);
    return;
  }
  const std::size_t k = create(db, *path);
  if (value) db.keys[k].value = std::move(value);
}

Database parse(const std::string& text) {
  Database db;
  std::istringstream in(text);
  std::string line;
  bool header = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (!header) {
      std::string_view h = line;
      while (!h.empty() && (h.back() == ' ' || h.back() == '\t')) h.remove_suffix(1);
      if (!sameName(h, "REGEDIT")) throw Failure{ERROR_BADDB};
      header = true;
    } else if (startsWithRoot(line)) {
      parseLine(db, line);
    } else {
      db.foreign.push_back(line);
    }
  }
  return db;
}

// One line per key that has a value or no subkeys (a key alone still exists), depth first in
// creation order, with an explicit stack. A last name that ends in " =" is followed by a
// backslash, which the reader drops, so the line cannot read as "name =" with an empty value.
void writeKey(const Key& key, const std::string& path, bool isRoot, std::string& out) {
  if (!key.value && (isRoot || !key.children.empty())) return;
  out += path;
  if (!isRoot && key.name.size() >= 2 && key.name.ends_with(" =")) out += '\\';
  if (key.value) out += " = " + *key.value;
  out += "\r\n";
}

std::string serialize(const Database& db) {
  std::string out = "REGEDIT\r\n";
  std::string path(kRootName);
  writeKey(db.keys[0], path, true, out);
  struct Frame {
    std::size_t key, next, pathSize;
  };
  std::vector<Frame> stack{{0, 0, path.size()}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    const Key& key = db.keys[top.key];
    if (top.next == key.children.size()) {
      stack.pop_back();
      continue;
    }
    const std::size_t c = key.children[top.next++];
    path.resize(top.pathSize);
    path += '\\';
    path += db.keys[c].name;
    writeKey(db.keys[c], path, false, out);
    stack.push_back({c, 0, path.size()});
  }
  for (const auto& line : db.foreign) out += line + "\r\n";
  return out;
}

// The database as the file holds it now. Readers reuse the last parse while the file looks
// unchanged; writers (fresh) always read it again, since a replaced file can come back with the
// same inode, size and time. Caller holds g_mutex.
const Database& load(bool fresh = false) {
  std::string file = registryFile();
  Stamp stamp = stampOf(file);
  if (!fresh && file == g_cachePath && stamp == g_cacheStamp) return g_cache;
  Database db;
  if (stamp.exists) {
    // Never waits: a FIFO or device in its place is unreadable, as is a file beyond the bound.
    std::optional<std::string> text = host::readRegularFile(file, host::kRegistryLimit);
    if (!text) throw Failure{ERROR_CANTREAD};
    db = parse(*text);
  }
  g_cache = std::move(db);
  g_cachePath = file;
  g_cacheStamp = stamp;
  return g_cache;
}

class FileLock {
 public:
  explicit FileLock(const std::string& path) : fd_(host::openRegularFile(path, O_RDWR | O_CREAT, 0644)) {
    if (fd_ < 0) throw Failure{ERROR_CANTWRITE};
    while (flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        close(fd_);
        throw Failure{ERROR_CANTWRITE};
      }
    }
  }
  ~FileLock() { close(fd_); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

void replaceFile(const std::string& file, const std::string& text) {
  if (!host::replaceFile(file, text)) throw Failure{ERROR_CANTWRITE};
}

// Runs change on the newest database under the writers' lock and stores the result when change
// returns true. Caller holds g_mutex.
template <typename Change>
void modify(Change change) {
  std::string file = registryFile();
  FileLock lock(file + ".lock");
  Database db = load(true);
  if (!change(db)) return;
  std::string text = serialize(db);
  // What is written must read again: a database past the reader's bound is not stored.
  if (text.size() > host::kRegistryLimit) throw Failure{ERROR_OUTOFMEMORY};
  replaceFile(file, text);
  g_stored = true;
  g_cache = std::move(db);
  g_cachePath = file;
  g_cacheStamp = stampOf(file);
}

KeyPath basePath(HKEY hkey) {
  if (hkey == HKEY_CLASSES_ROOT) return {};
  auto* k = reinterpret_cast<const OpenKey*>(hkey);
  if (!g_handles.count(k)) throw Failure{ERROR_BADKEY};
  return k->path;
}

KeyPath fullPath(HKEY hkey, LPCSTR subKey) {
  KeyPath path = basePath(hkey);
  auto sub = splitPath(subKey ? subKey : "");
  if (!sub) throw Failure{ERROR_BADKEY};
  path.insert(path.end(), sub->begin(), sub->end());
  return path;
}

HKEY newHandle(KeyPath path) {
  if (path.empty()) return HKEY_CLASSES_ROOT;
  auto* k = new OpenKey{std::move(path)};
  g_handles.insert(k);
  return reinterpret_cast<HKEY>(k);
}

void copyOut(const std::string& text, LPSTR buffer, std::size_t size) {
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Runs one call under the module's lock and turns failures into its result. A call that stored
// a change registers the file types with the host afterwards, outside the lock, as that reads
// the database through the public calls.
template <typename Call>
LONG guarded(Call call) {
  g_stored = false;
  return host::guarded(lcShell, failureCode, [&] {
    LONG result;
    {
      std::lock_guard lock(g_mutex);
      result = call();
    }
    if (g_stored) {
      g_stored = false;
      host::guarded(lcShell, [] { syncHostTypes(); });
    }
    return result;
  });
}

}  // namespace
}  // namespace shell

using namespace shell;

LONG RegOpenKey(HKEY hkey, LPCSTR lpszSubKey, HKEY* lphkResult) {
  if (!lphkResult) return ERROR_INVALID_PARAMETER;
  return guarded([&] {
    KeyPath path = fullPath(hkey, lpszSubKey);
    if (!find(load(), path)) return ERROR_BADKEY;
    *lphkResult = newHandle(std::move(path));
    return ERROR_SUCCESS;
  });
}

LONG RegCreateKey(HKEY hkey, LPCSTR lpszSubKey, HKEY* lphkResult) {
  if (!lphkResult) return ERROR_INVALID_PARAMETER;
  return guarded([&] {
    KeyPath path = fullPath(hkey, lpszSubKey);
    modify([&](Database& db) {
      if (find(db, path)) return false;
      create(db, path);
      return true;
    });
    *lphkResult = newHandle(std::move(path));
    return ERROR_SUCCESS;
  });
}

LONG RegCloseKey(HKEY hkey) {
  return guarded([&] {
    if (hkey == HKEY_CLASSES_ROOT) return ERROR_SUCCESS;
    auto* k = reinterpret_cast<const OpenKey*>(hkey);
    if (!g_handles.erase(k)) return ERROR_BADKEY;
    delete k;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteKey(HKEY hkey, LPCSTR lpszSubKey) {
  return guarded([&] {
    KeyPath path = fullPath(hkey, lpszSubKey);
    if (path.empty()) return ERROR_ACCESS_DENIED;
    LONG result = ERROR_SUCCESS;
    modify([&](Database& db) {
      KeyPath parentPath(path.begin(), path.end() - 1);
      auto parent = find(db, parentPath);
      auto target = parent ? child(db, *parent, path.back()) : std::nullopt;
      if (!target) {
        result = ERROR_BADKEY;
        return false;
      }
      auto& siblings = db.keys[*parent].children;
      siblings.erase(std::find(siblings.begin(), siblings.end(), *target));
      db.index.erase(indexKey(*parent, path.back()));
      return true;
    });
    return result;
  });
}

LONG RegSetValue(HKEY hkey, LPCSTR lpszSubKey, DWORD fdwType, LPCSTR lpszValue, DWORD cbValue) {
  if (fdwType != REG_SZ || !lpszValue || std::strpbrk(lpszValue, "\r\n")) return ERROR_INVALID_PARAMETER;
  return guarded([&] {
    KeyPath path = fullPath(hkey, lpszSubKey);
    modify([&](Database& db) {
      Key& k = db.keys[create(db, path)];
      if (k.value == lpszValue) return false;
      k.value = lpszValue;
      return true;
    });
    // A value written again still brings the host in step: its files may be missing or name an
    // opener that has moved (a program registers its types at every start).
    g_stored = true;
    return ERROR_SUCCESS;
  });
}

LONG RegQueryValue(HKEY hkey, LPCSTR lpszSubKey, LPSTR lpszValue, LONG* lpcb) {
  if (!lpcb || (lpszValue && *lpcb <= 0)) return ERROR_INVALID_PARAMETER;
  return guarded([&] {
    KeyPath path = fullPath(hkey, lpszSubKey);
    const Database& db = load();
    auto k = find(db, path);
    if (!k) return ERROR_BADKEY;
    std::string value = db.keys[*k].value.value_or("");
    if (!lpszValue) {
      *lpcb = static_cast<LONG>(value.size() + 1);
      return ERROR_SUCCESS;
    }
    copyOut(value, lpszValue, static_cast<std::size_t>(*lpcb));
    *lpcb = static_cast<LONG>(std::strlen(lpszValue) + 1);
    return ERROR_SUCCESS;
  });
}

LONG RegEnumKey(HKEY hkey, DWORD iSubkey, LPSTR lpszBuffer, DWORD cbBuffer) {
  if (!lpszBuffer || cbBuffer == 0) return ERROR_INVALID_PARAMETER;
  return guarded([&] {
    KeyPath path = basePath(hkey);
    const Database& db = load();
    auto k = find(db, path);
    if (!k) return ERROR_BADKEY;
    const auto& children = db.keys[*k].children;
    if (iSubkey >= children.size()) return ERROR_NO_MORE_ITEMS;
    copyOut(db.keys[children[iSubkey]].name, lpszBuffer, cbBuffer);
    return ERROR_SUCCESS;
  });
}
