// Host files opened without waiting and read with a bound.
#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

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

namespace {
bool writeAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

bool replaceFile(const std::string& hostPath, const std::string& bytes, unsigned mode) {
  const std::filesystem::path p(hostPath);
  std::string temp = (p.parent_path() / ("." + p.filename().string() + ".XXXXXX")).string();
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file as 0600, and fchmod, unlike the mode given to open, is not cut by
  // the umask. The sync comes before the rename, so the name never moves to bytes still unwritten.
  bool ok = fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), hostPath.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

unsigned fileMode(const std::string& hostPath, unsigned fallback) {
  struct stat st;
  return stat(hostPath.c_str(), &st) == 0 ? (st.st_mode & 07777) : fallback;
}

}  // namespace host
