// Host files opened without waiting and read with a bound, and the one whole-file replacement.
#include "host/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

namespace host {

// Reads regular files within a bound and replaces files whole. readRegularFile joins
// openRegularFile, which checks the type on the open descriptor so that the file checked is the
// file read, to readBounded, which gives up past the caller's limit; failures are told through
// errno. replaceFile fills a temporary file in the target's own directory and renames it only once
// every step before has succeeded.
int openRegularFile(const std::string& hostPath, int flags, unsigned mode) {
  int fd;
  do fd = ::open(hostPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, static_cast<mode_t>(mode));
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A FIFO opened for writing without a reader: as unreadable as any other FIFO.
    if (errno == ENXIO) errno = EACCES;
    return -1;
  }
  struct stat st;
  int err = 0;
  if (::fstat(fd, &st) != 0)
    err = errno;
  else if (S_ISDIR(st.st_mode))
    err = EISDIR;
  else if (!S_ISREG(st.st_mode))
    err = EACCES;
  else if (int fl = ::fcntl(fd, F_GETFL); fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)
    err = errno;
  if (err != 0) {
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

std::optional<std::string> readBounded(int fd, std::size_t maxBytes) {
  std::string out;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return out;
    // out.size() never exceeds maxBytes, so the subtraction cannot wrap, as a sum could. With a
    // limit of 10 and 8 bytes held, 2 more pass and 3 fail.
    if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
      errno = EFBIG;
      return std::nullopt;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
}

std::optional<std::string> readRegularFile(const std::string& hostPath, std::size_t maxBytes) {
  int fd = openRegularFile(hostPath, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text = readBounded(fd, maxBytes);
  // close may change errno, so the reader's error, such as EFBIG, is kept across it.
  int err = errno;
  ::close(fd);
  errno = err;
  return text;
}

bool writeAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

namespace fs = std::filesystem;

// The file a write of path reaches: the symbolic links at its end followed, as open(2) follows
// them (a link to a missing file reaches that file). Nothing with errno for a loop.
std::optional<std::string> followLinks(std::string path) {
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    const fs::path to = fs::read_symlink(path, ec);
    if (ec) {
      errno = ec.value();
      return std::nullopt;
    }
    path = to.is_absolute() ? to.string() : (fs::path(path).parent_path() / to).string();
  }
  errno = ELOOP;
  return std::nullopt;
}

// What a replacement finds at its target: nothing, or a regular file that opening for writing
// would accept, with its permission bits. A program's file that runs (ETXTBSY) is replaced as any
// other: the running program keeps its old file. Nothing with errno for what opening refuses.
struct Existing {
  bool present = false;
  mode_t mode = 0;
};
std::optional<Existing> inspectTarget(const std::string& path) {
  struct stat st;
  const int fd = openRegularFile(path, O_WRONLY);
  if (fd >= 0) {
    const bool ok = ::fstat(fd, &st) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok) errno = err;
    return ok ? std::optional<Existing>(Existing{true, st.st_mode & 07777}) : std::nullopt;
  }
  if (errno == ENOENT) return Existing{};
  if (errno == ETXTBSY && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    return Existing{true, st.st_mode & 07777};
  return std::nullopt;
}

// The hidden temporaries of a target: ".NAME." and six letters or digits.
std::string temporaryPrefix(const std::string& target) {
  const fs::path p(target);
  return (p.parent_path() / ("." + p.filename().string() + ".")).string();
}

std::string temporaryName(const std::string& prefix) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::string name = prefix;
  for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// An unnamed new file in dir (O_TMPFILE), with the mode open(2) gives a new file.
int openUnnamed(const std::string& dir) {
  int fd;
  do fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// The errors of a file system (or kernel) that has no unnamed files.
bool noUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

// A new hidden temporary of the target's, for a file system without unnamed files.
int createNamed(const std::string& prefix, std::string* name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = temporaryName(prefix);
    const int fd = ::open(name->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives a complete unnamed file a hidden name beside the target, for the rename over it; the
// name lasts only until the rename. linkat refuses a name that exists, so no two writers share one.
bool linkUnnamed(int fd, const std::string& prefix, std::string* name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = temporaryName(prefix);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name->c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) break;
  }
  name->clear();
  return false;
}

bool syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // A file system that cannot sync a directory (EINVAL) keeps its entries by other means.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  const int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

// Hidden temporaries of the target that no writer has touched for a minute: left by a writer
// that was killed between naming its file and the rename, or on a file system without unnamed
// files, or by builds before this one. A writer still writing its temporary keeps touching it.
void removeStaleTemporaries(const std::string& target) {
  const std::string prefix = fs::path(temporaryPrefix(target)).filename().string();
  const std::string dir = fs::path(target).parent_path().string();
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  const auto now = std::chrono::system_clock::now();
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    struct stat st;
    const std::string path = (fs::path(dir) / name).string();
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - std::chrono::system_clock::from_time_t(st.st_mtime) > std::chrono::minutes(1))
      stale.push_back(path);
  }
  ::closedir(d);
  for (const std::string& path : stale) ::unlink(path.c_str());
}

}  // namespace

FileReplacement::FileReplacement(const std::string& hostPath, Publish publish) : publish_(publish) {
  std::optional<std::string> target = publish == Publish::Replacing ? followLinks(hostPath) : hostPath;
  if (!target) {
    fail(errno);
    return;
  }
  target_ = *target;
  const std::string parent = fs::path(target_).parent_path().string();
  dir_ = parent.empty() ? "." : parent;
  struct stat st;
  if (publish == Publish::OnlyIfAbsent && ::lstat(target_.c_str(), &st) == 0) {
    fail(EEXIST);
    return;
  }
  std::optional<Existing> existing = inspectTarget(target_);
  if (!existing) {
    fail(errno);
    return;
  }
  fd_ = openUnnamed(dir_);
  if (fd_ < 0 && noUnnamedFiles(errno)) fd_ = createNamed(temporaryPrefix(target_), &temp_);
  if (fd_ < 0) {
    fail(errno);
    return;
  }
  if (existing->present && ::fchmod(fd_, existing->mode) != 0) fail(errno);
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool FileReplacement::fail(int err) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  error_ = err;
  return false;
}

bool FileReplacement::commit() {
  if (committed_) return true;
  if (fd_ < 0) return false;
  if (::fsync(fd_) != 0) return fail(errno);
  if (!publish()) return fail(errno);
  committed_ = true;
  removeStaleTemporaries(target_);
  if (syncDirectory(dir_)) return true;
  error_ = errno;  // in place, but not known to be on the disk
  return false;
}

// Gives the written file the target's name: in place of what is there, or only where nothing is
// (link(2) refuses a name that exists, so the first writer wins).
bool FileReplacement::publish() {
  if (publish_ == Publish::OnlyIfAbsent && temp_.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }
  if (temp_.empty() && !linkUnnamed(fd_, temporaryPrefix(target_), &temp_)) return false;
  if (publish_ == Publish::OnlyIfAbsent) {
    if (::link(temp_.c_str(), target_.c_str()) != 0) return false;
    ::unlink(temp_.c_str());
  } else if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    return false;
  }
  temp_.clear();
  return true;
}

bool replaceFile(const std::string& hostPath, const std::string& bytes) {
  int err = 0;
  {
    FileReplacement replacement(hostPath);
    if (replacement.fd() < 0)
      err = replacement.error();
    else if (!writeAll(replacement.fd(), bytes))
      err = errno;  // the target stays as it was
    else if (!replacement.commit())
      err = replacement.error();
  }
  errno = err;
  return err == 0;
}

}  // namespace host
