// ExtractIcon's file parsers on arbitrary bytes: .ICO files, NE and PE resource directories and
// the icon images they lead to (DIBs with masks, PNGs).
#include <cstddef>
#include <cstdint>
#include <span>

#include "gdi/iconfile_p.h"
#include "shell/exeicons_p.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  const shell::ExtractedIcon counted = shell::extractIconFromBytes(bytes, -1);
  for (int i = 0; i < counted.count && i < 4; ++i) shell::extractIconFromBytes(bytes, i);
  shell::extractIconFromBytes(bytes, counted.count);  // one past the last icon
  // The same bytes as one icon image and as a group resource, as LoadIcon meets them.
  gdi::decodeIconImage(bytes);
  if (auto group = gdi::parseIconGroup(bytes)) gdi::iconPreference(*group, 32);
  return 0;
}
