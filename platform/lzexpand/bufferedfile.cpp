// Buffered descriptors and the mspack_system built on them.
#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "lzexpand/bufferedfile_p.h"

namespace lz {

BufferedFile::BufferedFile(int fd, Mode mode)
    : m_fd(fd), m_mode(mode), m_buffer(std::make_unique<char[]>(kBufferSize)) {
  updateFastEnd();
}

void BufferedFile::updateFastEnd() {
  if (m_mode != Mode::Write || m_failed) {
    m_fastEnd = 0;
    return;
  }
  const off_t room = m_limit - written();
  const int free = kBufferSize - m_end;
  m_fastEnd = m_end + (room < free ? static_cast<int>(std::max<off_t>(room, 0)) : free);
}

int BufferedFile::read(void* buffer, int bytes) {
  if (m_mode != Mode::Read || bytes < 0 || m_failed) return -1;
  char* out = static_cast<char*>(buffer);
  int done = 0;
  while (done < bytes) {
    if (m_begin == m_end) {
      ssize_t got;
      do got = ::read(m_fd, m_buffer.get(), kBufferSize);
      while (got < 0 && errno == EINTR);
      if (got < 0) {
        m_failed = true;
        return done > 0 ? done : -1;
      }
      if (got == 0) break;
      m_begin = 0;
      m_end = static_cast<int>(got);
    }
    int n = std::min(bytes - done, m_end - m_begin);
    std::memcpy(out + done, m_buffer.get() + m_begin, static_cast<std::size_t>(n));
    m_begin += n;
    done += n;
  }
  return done;
}

bool BufferedFile::writeAll(const char* data, std::size_t bytes) {
  while (bytes > 0) {
    ssize_t put = ::write(m_fd, data, bytes);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      m_failed = true;
      m_fastEnd = 0;
      return false;
    }
    data += put;
    bytes -= static_cast<std::size_t>(put);
  }
  return true;
}

bool BufferedFile::flush() {
  if (m_mode != Mode::Write) return true;
  if (m_failed) return false;
  int pending = m_end;
  m_end = 0;
  bool ok = writeAll(m_buffer.get(), static_cast<std::size_t>(pending));
  if (ok) m_flushed += pending;
  updateFastEnd();
  return ok;
}

int BufferedFile::writeSlow(const char* data, int bytes) {
  if (m_mode != Mode::Write || bytes < 0 || m_failed) return -1;
  off_t room = std::max<off_t>(m_limit - written(), 0);
  int keep = room < bytes ? static_cast<int>(room) : bytes;
  if (keep > kBufferSize - m_end && !flush()) return -1;
  if (keep >= kBufferSize) {
    if (!writeAll(data, static_cast<std::size_t>(keep))) return -1;
    m_flushed += keep;
  } else if (keep > 0) {
    std::memcpy(m_buffer.get() + m_end, data, static_cast<std::size_t>(keep));
    m_end += keep;
  }
  updateFastEnd();
  return bytes;
}

int BufferedFile::seek(off_t offset, int whence) {
  if (m_mode == Mode::Write && !flush()) return -1;
  off_t target;
  switch (whence) {
    case MSPACK_SYS_SEEK_START:
      target = ::lseek(m_fd, offset, SEEK_SET);
      break;
    case MSPACK_SYS_SEEK_CUR:
      target = ::lseek(m_fd, tell() + offset, SEEK_SET);
      break;
    case MSPACK_SYS_SEEK_END:
      target = ::lseek(m_fd, offset, SEEK_END);
      break;
    default:
      return -1;
  }
  if (target < 0) return -1;
  m_begin = m_end = 0;
  return 0;
}

off_t BufferedFile::tell() const {
  off_t physical = ::lseek(m_fd, 0, SEEK_CUR);
  if (physical < 0) return physical;
  return m_mode == Mode::Read ? physical - (m_end - m_begin) : physical + m_end;
}

namespace {

mspack_file* sysOpen(mspack_system*, const char* filename, int) {
  // The "file name" is the BufferedFile the caller handed to libmspack.
  return reinterpret_cast<BufferedFile*>(const_cast<char*>(filename))->asMspackFile();
}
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
void sysCopy(void* src, void* dest, size_t bytes) { std::memcpy(dest, src, bytes); }

mspack_system g_system = {sysOpen,    sysClose, sysRead, sysWrite, sysSeek, sysTell,
                          sysMessage, sysAlloc, sysFree, sysCopy,  nullptr};

}  // namespace

mspack_system* mspackSystem() {
  static const bool ok = [] {
    int result;
    MSPACK_SYS_SELFTEST(result);
    return result == MSPACK_ERR_OK;
  }();
  return ok ? &g_system : nullptr;
}

}  // namespace lz
