// A buffered file descriptor that libmspack reads and writes through our own mspack_system.
// libmspack's LZSS expander writes one byte per call and reads in small pieces, so every call
// here must be cheap: a byte written is a store into the buffer, a system call happens only
// when a buffer runs full or empty.
// Private to the lzexpand module: its own sources and tests include this; nothing else does.
#pragma once

#include <mspack.h>
#include <sys/types.h>

#include <cstring>
#include <limits>
#include <memory>

namespace lz {

class BufferedFile {
 public:
  enum class Mode { Read, Write };

  // The descriptor stays the caller's: it is neither duplicated nor closed here.
  BufferedFile(int fd, Mode mode);
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // mspack_system semantics: bytes transferred, 0 at the end of input, -1 on failure.
  int read(void* buffer, int bytes);
  int write(const void* buffer, int bytes) {
    if (bytes == 1 && m_end < kBufferSize && m_total < m_limit) {
      m_buffer[m_end++] = *static_cast<const char*>(buffer);
      ++m_total;
      return 1;
    }
    return writeSlow(static_cast<const char*>(buffer), bytes);
  }
  // Writes what is buffered; false when the descriptor refused it (errno tells why).
  bool flush();
  int seek(off_t offset, int whence);
  off_t tell() const;

  // Bytes beyond the limit are accepted and dropped: an expansion stops at the length its
  // header declares.
  void setWriteLimit(off_t limit) { m_limit = limit; }
  // Bytes accepted by write, up to the limit.
  off_t written() const { return m_total; }
  bool failed() const { return m_failed; }

  mspack_file* asMspackFile() { return reinterpret_cast<mspack_file*>(this); }
  static BufferedFile* fromMspackFile(mspack_file* f) { return reinterpret_cast<BufferedFile*>(f); }

 private:
  static constexpr int kBufferSize = 256 * 1024;

  int writeSlow(const char* data, int bytes);
  bool writeAll(const char* data, std::size_t bytes);

  int m_fd;
  Mode m_mode;
  std::unique_ptr<char[]> m_buffer;
  int m_begin = 0;  // reading: next unread byte
  int m_end = 0;    // reading: end of valid data; writing: end of buffered data
  off_t m_total = 0;
  off_t m_limit = std::numeric_limits<off_t>::max();
  bool m_failed = false;
};

// The mspack_system whose open() takes a BufferedFile* cast to const char* as its "file name"
// and hands it back; close() leaves the file to its owner. Null when libmspack's self-test fails.
mspack_system* mspackSystem();

}  // namespace lz
