// The files behind LZEXPAND handles: a host descriptor, and for a compressed source the
// libmspack decompressor that has read its header.
// Private to the lzexpand module: its own sources and tests include this; nothing else does.
#pragma once

#include <mspack.h>

#include <QLoggingCategory>
#include <memory>
#include <optional>
#include <string>

#include "host/files.h"
#include "lzexpand/bufferedfile_p.h"
#include "lzexpand/lzexpand.h"

Q_DECLARE_LOGGING_CATEGORY(lcLzexpand)

namespace lz {

class LzFile {
 public:
  ~LzFile();

  // Opens by DOS path; fills *of. On failure returns nothing and *error is the negative
  // LZOpenFile result.
  static std::unique_ptr<LzFile> open(const std::string& dosPath, unsigned style, OFSTRUCT* of, int* error);

  bool readable() const { return readable_; }
  bool writable() const { return writable_; }
  bool compressed() const { return header_ != nullptr; }

  // Copies (or expands) this file into dest: bytes written, or an LZERROR value.
  LONG copyTo(LzFile& dest);

 private:
  LzFile() = default;
  int readHeader();
  LONG expandTo(LzFile& dest);
  LONG plainCopyTo(LzFile& dest);

  // Puts a copy in the place of a file opened with OF_CREATE once it is complete; false when it
  // could not, and the older file stays.
  bool completeReplacement(LONG copied);

  int fd_ = -1;
  // With OF_CREATE: the new file being written, which fd_ is; it takes the file's place after
  // the first complete copy into it, or at close when nothing was copied (an empty file, as
  // creating one gives). After a failed copy it is dropped.
  std::unique_ptr<host::FileReplacement> replacement_;
  bool copyFailed_ = false;
  bool readable_ = false;
  bool writable_ = false;
  std::unique_ptr<BufferedFile> input_;
  msszdd_decompressor* decompressor_ = nullptr;
  msszddd_header* header_ = nullptr;
};

// Handle table: handles are small positive numbers, valid until closed.
HFILE addHandle(std::unique_ptr<LzFile> file);
std::shared_ptr<LzFile> findHandle(HFILE handle);
void removeHandle(HFILE handle);

}  // namespace lz
