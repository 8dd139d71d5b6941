// The files behind LZEXPAND handles: a host descriptor, and for a compressed source the
// libmspack decompressor that has read its header.
#pragma once

#include <mspack.h>

#include <QLoggingCategory>
#include <memory>
#include <optional>
#include <string>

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

  bool readable() const { return m_readable; }
  bool writable() const { return m_writable; }
  bool compressed() const { return m_header != nullptr; }

  // Copies (or expands) this file into dest: bytes written, or an LZERROR value.
  LONG copyTo(LzFile& dest);

 private:
  LzFile() = default;
  int readHeader();
  LONG expandTo(LzFile& dest);
  LONG plainCopyTo(LzFile& dest);

  int m_fd = -1;
  bool m_readable = false;
  bool m_writable = false;
  std::unique_ptr<BufferedFile> m_input;
  msszdd_decompressor* m_decompressor = nullptr;
  msszddd_header* m_header = nullptr;
};

// Handle table: handles are small positive numbers, valid until closed.
HFILE addHandle(std::unique_ptr<LzFile> file);
std::shared_ptr<LzFile> findHandle(HFILE handle);
void removeHandle(HFILE handle);

}  // namespace lz
