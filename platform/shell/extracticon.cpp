// ExtractIcon: icons of icon files, programs and libraries (from their bytes) and of host
// programs (from their desktop entries).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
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

// Answers one icon query on a file named by a DOS path. The path is mapped to the host, FileSource
// serves its bytes by range to extractIcon, and only a file whose bytes are no icon file or MZ
// program is then tried as a host program. The result is a real icon, null, or a small integer
// cast to a handle: 1 for a file of neither sort, or the count.
HICON notIconFile() { return reinterpret_cast<HICON>(1); }
HICON countResult(int n) { return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(n)); }

}  // namespace

namespace shell {

FileSource::FileSource(const std::string& hostPath) : fd_(host::openRegularFile(hostPath, O_RDONLY)) {
  if (fd_ < 0) return;
  struct stat st;
  // An empty file, or one that cannot be stat'ed, keeps size_ at 0, which extract answers with
  // null before any parsing.
  if (::fstat(fd_, &st) != 0 || st.st_size <= 0) return;
  size_ = static_cast<std::uint64_t>(st.st_size);
  head_.resize(static_cast<std::size_t>(std::min(size_, kHead)));
  if (!readAt(0, head_)) head_.clear();
  if (head_.empty()) size_ = 0;
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::span<const std::uint8_t>> FileSource::read(std::uint64_t offset, std::uint64_t count) {
  if (offset > size_ || count > size_ - offset) return std::nullopt;
  if (offset + count <= head_.size()) return std::span<const std::uint8_t>(head_).subspan(offset, count);
  if (count > budget_) return std::nullopt;
  // Charged before reading and not given back on failure, so repeated failing reads also use up
  // the limit.
  budget_ -= count;
  // A deque does not move its elements when it grows at the end, so spans given out earlier stay
  // valid.
  std::vector<std::uint8_t>& piece = pieces_.emplace_back(static_cast<std::size_t>(count));
  if (!readAt(offset, piece)) {
    pieces_.pop_back();
    return std::nullopt;
  }
  return std::span<const std::uint8_t>(piece);
}

bool FileSource::readAt(std::uint64_t offset, std::vector<std::uint8_t>& buffer) const {
  std::size_t got = 0;
  while (got < buffer.size()) {
    ssize_t n = ::pread(fd_, buffer.data() + got, buffer.size() - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes means the file ends earlier than the range asked for; part of a range counts as
    // failure.
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace shell

namespace {

HICON extract(LPCSTR file, UINT index) {
  // -1 asks for the count, whether it comes as a 32-bit or a 16-bit value.
  const bool wantCount = index == 0xFFFFFFFFu || index == 0xFFFFu;
  auto host = host::toHostPath(file ? file : "");
  if (!host || !file || !*file) return nullptr;  // also a count of 0
  // Regular files only: a directory has no bytes to read and a pipe would never end.
  shell::FileSource content(*host);
  if (content.size() == 0) return nullptr;  // also a count of 0
  // The clamp keeps a large index from turning negative in the cast: 0x80000000 becomes
  // 0x7FFFFFFF, not a request without an image.
  const int wanted = wantCount ? -1 : static_cast<int>(std::min(index, 0x7FFFFFFFu));
  shell::ExtractedIcon found = shell::extractIcon(content, wanted);
  if (found.kind != shell::IconSourceKind::other) {
    if (wantCount) return countResult(found.count);
    return found.image.isNull() ? nullptr : gdi::makeIcon(found.image, {}, found.large);
  }
  if (!shell::isHostExecutable(*host)) return wantCount ? countResult(0) : notIconFile();
  if (wantCount) return countResult(1);
  // A host program counts as one icon, so only index 0 finds it.
  return index == 0 ? gdi::makeIcon(shell::hostProgramIcon(*host)) : nullptr;
}

}  // namespace

HICON ExtractIcon(HINSTANCE, LPCSTR lpszExeFileName, UINT nIconIndex) {
  return host::guarded(shell::lcShell, nullptr,
                       [&]() -> HICON { return extract(lpszExeFileName, nIconIndex); });
}
