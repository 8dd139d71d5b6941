// ExtractIcon: icons of icon files, programs and libraries (from their bytes) and of host
// programs (from their desktop entries).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gdi/icon_p.h"
#include "host/environment.h"
#include "host/files.h"
#include "host/guarded.h"
#include "shell/exeicons_p.h"
#include "shell/hostenv_p.h"
#include "shell/hosticon_p.h"
#include "shell/log_p.h"
#include "shell/shell.h"

namespace {

HICON notIconFile() { return reinterpret_cast<HICON>(1); }
HICON countResult(int n) { return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(n)); }

// Files up to this size are read whole with one read; larger ones are mapped, so that only the
// pages the resource walk touches are read (or read whole up to the limit where mapping fails).
constexpr std::uint64_t kReadWhole = 64 * 1024;
constexpr std::uint64_t kReadLimit = std::uint64_t(256) << 20;

// A regular file's bytes, read or mapped; opened as every host file is read, without waiting
// and regular files only.
class FileBytes {
 public:
  explicit FileBytes(const std::string& path) {
    const int fd = host::openRegularFile(path, O_RDONLY);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) load(fd, static_cast<std::uint64_t>(st.st_size));
    ::close(fd);
  }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes() {
    if (mapped_) ::munmap(mapped_, mappedSize_);
  }

  std::span<const std::uint8_t> bytes() const {
    if (mapped_) return {static_cast<const std::uint8_t*>(mapped_), mappedSize_};
    return {read_.data(), read_.size()};
  }

 private:
  void load(int fd, std::uint64_t size) {
    if (size > kReadWhole) {
      void* p = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        mapped_ = p;
        mappedSize_ = static_cast<std::size_t>(size);
        return;
      }
      if (size > kReadLimit) return;
    }
    // A file that shrinks meanwhile gives what it still holds.
    read_.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < read_.size()) {
      ssize_t n = ::pread(fd, read_.data() + got, read_.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    read_.resize(got);
  }

  std::vector<std::uint8_t> read_;
  void* mapped_ = nullptr;
  std::size_t mappedSize_ = 0;
};

HICON extract(LPCSTR file, UINT index) {
  // -1 asks for the count, whether it comes as a 32-bit or a 16-bit value.
  const bool wantCount = index == 0xFFFFFFFFu || index == 0xFFFFu;
  auto host = host::toHostPath(file ? file : "");
  if (!host || !file || !*file) return nullptr;  // also a count of 0
  // Regular files only: a directory has no bytes to read and a pipe would never end.
  const FileBytes content(*host);
  const std::span<const std::uint8_t> bytes = content.bytes();
  if (bytes.empty()) return nullptr;  // also a count of 0
  const int wanted = wantCount ? -1 : static_cast<int>(std::min(index, 0x7FFFFFFFu));
  shell::ExtractedIcon found = shell::extractIconFromBytes(bytes, wanted);
  if (found.kind != shell::IconSourceKind::other) {
    if (wantCount) return countResult(found.count);
    return found.image.isNull() ? nullptr : gdi::makeIcon(found.image, {}, found.large);
  }
  if (!shell::isHostExecutable(*host)) return wantCount ? countResult(0) : notIconFile();
  if (wantCount) return countResult(1);
  return index == 0 ? gdi::makeIcon(shell::hostProgramIcon(*host)) : nullptr;
}

}  // namespace

HICON ExtractIcon(HINSTANCE, LPCSTR lpszExeFileName, UINT nIconIndex) {
  return host::guarded(shell::lcShell, nullptr,
                       [&]() -> HICON { return extract(lpszExeFileName, nIconIndex); });
}
