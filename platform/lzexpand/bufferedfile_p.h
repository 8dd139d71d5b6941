// A buffered file descriptor that libmspack reads and writes through our own mspack_system.
// libmspack's LZSS expander writes one byte per call and reads in small pieces, so every call
// here must be cheap: a byte written is one comparison and a store into the buffer, a system call
// happens only when a buffer runs full or empty. The write limit is checked once per buffer: the
// end of the room in the buffer that the limit leaves is worked out whenever the buffer or the
// limit changes.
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
    if (bytes == 1 && end_ < fastEnd_) {
      buffer_[end_++] = *static_cast<const char*>(buffer);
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
  void setWriteLimit(off_t limit) {
    limit_ = limit;
    updateFastEnd();
  }
  // Bytes accepted by write, up to the limit.
  off_t written() const { return flushed_ + end_; }
  bool failed() const { return failed_; }

  mspack_file* asMspackFile() { return reinterpret_cast<mspack_file*>(this); }
  static BufferedFile* fromMspackFile(mspack_file* f) { return reinterpret_cast<BufferedFile*>(f); }

 private:
  static constexpr int kBufferSize = 256 * 1024;

  int writeSlow(const char* data, int bytes);
  bool writeAll(const char* data, std::size_t bytes);
  // Writing: fastEnd_ becomes the end of the buffer, or less where the limit ends first.
  void updateFastEnd();

  int fd_;
  Mode mode_;
  std::unique_ptr<char[]> buffer_;
  int begin_ = 0;      // reading: next unread byte
  int end_ = 0;        // reading: end of valid data; writing: end of buffered data
  int fastEnd_ = 0;    // writing: single bytes go straight into the buffer below this index
  off_t flushed_ = 0;  // writing: bytes accepted and handed to the descriptor
  off_t limit_ = std::numeric_limits<off_t>::max();
  bool failed_ = false;
};

// The mspack_system whose open() takes a BufferedFile* cast to const char* as its "file name"
// and hands it back; close() leaves the file to its owner. Null when libmspack's self-test fails.
mspack_system* mspackSystem();

}  // namespace lz
