// Arbitrary bytes read as a folder file: every input either loads or raises the archive
// exception, and what loads writes back and reads again unchanged.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "afx/afx.h"
#include "pelmora/model/CFolderDoc.h"

namespace {

// An anonymous in-memory file holding bytes, positioned at its start.
int memoryFile(const void* data, std::size_t size) {
  int fd = ::memfd_create("folder", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  if (size && ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

bool load(CFolderDoc& doc, const void* data, std::size_t size) {
  CFile file(memoryFile(data, size));
  try {
    CArchive ar(&file, CArchive::load);
    doc.Serialize(ar);
    return true;
  } catch (CArchiveException* e) {
    e->Delete();
    doc.DeleteContents();
    return false;
  }
}

std::string store(CFolderDoc& doc) {
  CFile file(memoryFile(nullptr, 0));
  CArchive ar(&file, CArchive::store);
  doc.Serialize(ar);
  ar.Close();
  std::string bytes(file.GetLength(), '\0');
  file.SeekToBegin();
  if (file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) std::abort();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CFolderDoc doc;
  if (!load(doc, data, size)) return 0;
  // What loaded writes back in the canonical form, never longer than what was read (a length
  // may have come as 0xFF and 16 bits below 255, a count as a negative number), and reads back
  // as the same folder.
  std::string again = store(doc);
  if (again.size() > size || std::memcmp(again.data(), data, 4) != 0) std::abort();
  CFolderDoc reloaded;
  if (!load(reloaded, again.data(), again.size()) || store(reloaded) != again) std::abort();
  return 0;
}
