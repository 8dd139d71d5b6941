// The reference for the expansion benchmarks: libmspack through a plain buffered descriptor of
// its own (mspack_system), independent of the layer's, as a direct program would do it.
#pragma once

#include <fcntl.h>
#include <mspack.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace benchref {

struct RefFile {
  int fd;
  bool writing;
  char* buf;
  int pos = 0;  // reading: next byte; writing: bytes buffered
  int len = 0;  // reading: bytes valid
  static constexpr int kSize = 256 * 1024;
};

inline bool refFlush(RefFile* f) {
  for (int done = 0; done < f->pos;) {
    ssize_t n = ::write(f->fd, f->buf + done, static_cast<std::size_t>(f->pos - done));
    if (n <= 0) return false;
    done += static_cast<int>(n);
  }
  f->pos = 0;
  return true;
}

inline mspack_file* refOpen(mspack_system*, const char* name, int mode) {
  bool writing = mode == MSPACK_SYS_OPEN_WRITE;
  int fd = ::open(name, writing ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY, 0644);
  if (fd < 0) return nullptr;
  return reinterpret_cast<mspack_file*>(new RefFile{fd, writing, new char[RefFile::kSize]});
}
inline void refClose(mspack_file* file) {
  auto* f = reinterpret_cast<RefFile*>(file);
  if (f->writing) refFlush(f);
  ::close(f->fd);
  delete[] f->buf;
  delete f;
}
inline int refRead(mspack_file* file, void* buffer, int bytes) {
  auto* f = reinterpret_cast<RefFile*>(file);
  int done = 0;
  while (done < bytes) {
    if (f->pos == f->len) {
      ssize_t n = ::read(f->fd, f->buf, RefFile::kSize);
      if (n < 0) return -1;
      if (n == 0) break;
      f->pos = 0;
      f->len = static_cast<int>(n);
    }
    int n = std::min(bytes - done, f->len - f->pos);
    std::memcpy(static_cast<char*>(buffer) + done, f->buf + f->pos, static_cast<std::size_t>(n));
    f->pos += n;
    done += n;
  }
  return done;
}
// Kept out of line so that the byte-by-byte path of refWrite stays a few instructions.
[[gnu::noinline]] inline int refWriteSlow(RefFile* f, void* buffer, int bytes) {
  if (bytes > RefFile::kSize - f->pos && !refFlush(f)) return -1;
  if (bytes > RefFile::kSize)
    return static_cast<int>(::write(f->fd, buffer, static_cast<std::size_t>(bytes)));
  std::memcpy(f->buf + f->pos, buffer, static_cast<std::size_t>(bytes));
  f->pos += bytes;
  return bytes;
}
inline int refWrite(mspack_file* file, void* buffer, int bytes) {
  auto* f = reinterpret_cast<RefFile*>(file);
  if (bytes == 1 && f->pos < RefFile::kSize) {  // the LZSS expander writes byte by byte
    f->buf[f->pos++] = *static_cast<char*>(buffer);
    return 1;
  }
  return refWriteSlow(f, buffer, bytes);
}
inline int refSeek(mspack_file* file, off_t offset, int mode) {
  auto* f = reinterpret_cast<RefFile*>(file);
  if (f->writing && !refFlush(f)) return -1;
  if (!f->writing && mode == MSPACK_SYS_SEEK_CUR) offset -= f->len - f->pos;
  f->pos = f->len = 0;
  int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
  return ::lseek(f->fd, offset, whence) < 0 ? -1 : 0;
}
inline off_t refTell(mspack_file* file) {
  auto* f = reinterpret_cast<RefFile*>(file);
  off_t at = ::lseek(f->fd, 0, SEEK_CUR);
  return f->writing ? at + f->pos : at - (f->len - f->pos);
}
inline void refMessage(mspack_file*, const char*, ...) {}
inline void* refAlloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }
inline void refFree(void* p) { std::free(p); }
inline void refCopy(void* src, void* dest, size_t bytes) { std::memcpy(dest, src, bytes); }

inline mspack_system g_refSystem = {refOpen,    refClose, refRead, refWrite, refSeek, refTell,
                                    refMessage, refAlloc, refFree, refCopy,  nullptr};

// The buffered mspack_system: open() takes host file names.
inline mspack_system* bufferedSystem() { return &g_refSystem; }

}  // namespace benchref
