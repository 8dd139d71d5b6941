// Buffered descriptors and the mspack_system built on them.
#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "lzexpand/bufferedfile_p.h"

namespace lz {

BufferedFile::BufferedFile(int fd, Mode mode)
    : fd_(fd), mode_(mode), buffer_(std::make_unique<char[]>(kBufferSize)) {
  updateFastEnd();
}

// A fastEnd_ of 0 sends every write to writeSlow, which reports the wrong mode or the earlier
// failure. With a limit of 10, 4 bytes flushed and 3 buffered, the room is 3 and fastEnd_ becomes
// 6.
void BufferedFile::updateFastEnd() {
  if (mode_ != Mode::Write || failed_) {
    fastEnd_ = 0;
    return;
  }
  const off_t room = limit_ - written();
  const int free = kBufferSize - end_;
  // The room is negative when the limit was set below what is already written, hence the 0. The
  // cast fits because room is smaller than free there.
  fastEnd_ = end_ + (room < free ? static_cast<int>(std::max<off_t>(room, 0)) : free);
}

// Fills the whole request unless input ends or fails. An error after some bytes returns those
// bytes first; failed_ makes the next call return -1.
int BufferedFile::read(void* buffer, int bytes) {
  if (mode_ != Mode::Read || bytes < 0 || failed_) return -1;
  char* out = static_cast<char*>(buffer);
  int done = 0;
  while (done < bytes) {
    if (begin_ == end_) {
      ssize_t got;
      do got = ::read(fd_, buffer_.get(), kBufferSize);
      while (got < 0 && errno == EINTR);
      if (got < 0) {
        failed_ = true;
        return done > 0 ? done : -1;
      }
      if (got == 0) break;
      begin_ = 0;
      end_ = static_cast<int>(got);
    }
    int n = std::min(bytes - done, end_ - begin_);
    std::memcpy(out + done, buffer_.get() + begin_, static_cast<std::size_t>(n));
    begin_ += n;
    done += n;
  }
  return done;
}

// Loops because the descriptor may take only part of the data. Failure is permanent and closes the
// fast path too.
bool BufferedFile::writeAll(const char* data, std::size_t bytes) {
  while (bytes > 0) {
    ssize_t put = ::write(fd_, data, bytes);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied for callers that read it.
      if (put == 0) errno = ENOSPC;
      failed_ = true;
      fastEnd_ = 0;
      return false;
    }
    data += put;
    bytes -= static_cast<std::size_t>(put);
  }
  return true;
}

bool BufferedFile::flush() {
  if (mode_ != Mode::Write) return true;
  if (failed_) return false;
  int pending = end_;
  // The buffer is emptied before writing, so after a failure its bytes are neither retried nor
  // counted by written().
  end_ = 0;
  bool ok = writeAll(buffer_.get(), static_cast<std::size_t>(pending));
  if (ok) flushed_ += pending;
  updateFastEnd();
  return ok;
}

// Returns the full count even when the limit drops part of it, so the expander does not see an
// error. With a limit of 10 and 8 written, a write of 5 keeps 2 and returns 5.
int BufferedFile::writeSlow(const char* data, int bytes) {
  if (mode_ != Mode::Write || bytes < 0 || failed_) return -1;
  off_t room = std::max<off_t>(limit_ - written(), 0);
  int keep = room < bytes ? static_cast<int>(room) : bytes;
  if (keep > kBufferSize - end_ && !flush()) return -1;
  // The buffer is empty at this point, flushed just above if it held anything, so writing directly
  // keeps the bytes in order.
  if (keep >= kBufferSize) {
    if (!writeAll(data, static_cast<std::size_t>(keep))) return -1;
    flushed_ += keep;
  } else if (keep > 0) {
    std::memcpy(buffer_.get() + end_, data, static_cast<std::size_t>(keep));
    end_ += keep;
  }
  updateFastEnd();
  return bytes;
}

// Buffered output must reach the descriptor before its position moves. Seeking leaves written()
// alone, so the limit counts accepted bytes, not the file position.
int BufferedFile::seek(off_t offset, int whence) {
  if (mode_ == Mode::Write && !flush()) return -1;
  off_t target;
  switch (whence) {
    case MSPACK_SYS_SEEK_START:
      target = ::lseek(fd_, offset, SEEK_SET);
      break;
    case MSPACK_SYS_SEEK_CUR:
      // The descriptor runs ahead of the reader by the unread bytes, so the target is worked out
      // from tell().
      target = ::lseek(fd_, tell() + offset, SEEK_SET);
      break;
    case MSPACK_SYS_SEEK_END:
      target = ::lseek(fd_, offset, SEEK_END);
      break;
    default:
      return -1;
  }
  if (target < 0) return -1;
  // Done only after lseek succeeded, so a failed seek leaves unread input in place.
  begin_ = end_ = 0;
  return 0;
}

off_t BufferedFile::tell() const {
  off_t physical = ::lseek(fd_, 0, SEEK_CUR);
  if (physical < 0) return physical;
  // With the descriptor at 1000 and 800 of its bytes unread, the reader is at 200. When writing,
  // the buffered bytes lie ahead of the descriptor instead.
  return mode_ == Mode::Read ? physical - (end_ - begin_) : physical + end_;
}

namespace {

mspack_file* sysOpen(mspack_system*, const char* filename, int) {
  // The "file name" is the BufferedFile the caller handed to libmspack.
  return reinterpret_cast<BufferedFile*>(const_cast<char*>(filename))->asMspackFile();
}
// Nothing is flushed here, so the owner must call flush to get the last bytes out.
void sysClose(mspack_file*) {}
int sysRead(mspack_file* f, void* buffer, int bytes) {
  return BufferedFile::fromMspackFile(f)->read(buffer, bytes);
}
int sysWrite(mspack_file* f, void* buffer, int bytes) {
  return BufferedFile::fromMspackFile(f)->write(buffer, bytes);
}
int sysSeek(mspack_file* f, off_t offset, int mode) {
  return BufferedFile::fromMspackFile(f)->seek(offset, mode);
}
off_t sysTell(mspack_file* f) { return BufferedFile::fromMspackFile(f)->tell(); }
void sysMessage(mspack_file*, const char*, ...) {}
void* sysAlloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void sysFree(void* p) { std::free(p); }
// The source comes first here, the reverse of memcpy.
void sysCopy(void* src, void* dest, size_t bytes) { std::memcpy(dest, src, bytes); }

mspack_system g_system = {sysOpen,    sysClose, sysRead, sysWrite, sysSeek, sysTell,
                          sysMessage, sysAlloc, sysFree, sysCopy,  nullptr};

}  // namespace

mspack_system* mspackSystem() {
  // The self-test runs once, on the first call, and its result holds for the rest of the process.
  static const bool ok = [] {
    int result;
    MSPACK_SYS_SELFTEST(result);
    return result == MSPACK_ERR_OK;
  }();
  return ok ? &g_system : nullptr;
}

}  // namespace lz
