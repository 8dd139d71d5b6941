// Builders of icon files and programs with icon resources.
#include "tests/support/icon_fixtures.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <map>

namespace fixtures {
namespace {

// Writes little-endian at an offset and grows the string with zeros when the value would pass its
// end. An offset equal to the size therefore appends, which is how add16 and add32 work; a smaller
// one overwrites in place.
void put16(std::string& s, std::size_t at, std::uint16_t v) {
  if (s.size() < at + 2) s.resize(at + 2, '\0');
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}
void put32(std::string& s, std::size_t at, std::uint32_t v) {
  put16(s, at, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(s, at + 2, static_cast<std::uint16_t>(v >> 16));
}
void add16(std::string& s, std::uint16_t v) { put16(s, s.size(), v); }
void add32(std::string& s, std::uint32_t v) { put32(s, s.size(), v); }
// Pads with zeros up to the next multiple of `to`: 17 bytes aligned to 16 become 32, while 16
// bytes or none stay as they are.
void align(std::string& s, std::size_t to) { s.resize((s.size() + to - 1) / to * to, '\0'); }

std::string mzHeader() {
  std::string s(0x40, '\0');
  s[0] = 'M';
  s[1] = 'Z';
  // The field at 0x3C holds the offset of the newer header. It points just past these 0x40 bytes,
  // so the NE or PE signature has to start exactly there.
  put32(s, 0x3C, 0x40);
  return s;
}

}  // namespace

std::string dibIcon(int size, Rgb top, Rgb bottom) {
  std::string s;
  add32(s, 40);
  add32(s, static_cast<std::uint32_t>(size));
  // An icon's DIB header gives twice the height, since it counts the colour rows and the mask rows
  // together.
  add32(s, static_cast<std::uint32_t>(size * 2));
  add16(s, 1);
  add16(s, 4);
  for (int i = 0; i < 6; ++i) add32(s, 0);
  for (int i = 0; i < 16; ++i) {
    Rgb c = i == 1 ? top : i == 2 ? bottom : Rgb{0, 0, 0};
    s += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), '\0'};
  }
  // Rows are padded to 32 bits: at 4 bits a pixel, 16 pixels take 8 bytes and 32 pixels take 16.
  const int stride = (size * 4 + 31) / 32 * 4;
  for (int fileRow = 0; fileRow < size; ++fileRow) {  // bottom-up
    const int row = size - 1 - fileRow;
    // One byte holds two pixels, so 0x11 is palette entry 1 (top) twice and 0x22 is entry 2
    // (bottom) twice.
    const char pair = row < size / 2 ? 0x11 : 0x22;
    std::string line(static_cast<std::size_t>(stride), '\0');
    std::fill(line.begin(), line.begin() + size / 2, pair);
    s += line;
  }
  const int maskStride = (size + 31) / 32 * 4;
  for (int fileRow = 0; fileRow < size; ++fileRow) {
    std::string line(static_cast<std::size_t>(maskStride), '\0');
    // The mask is bottom-up as well, so the top four rows come last in the file; 0xF0 sets the
    // bits of their four leftmost pixels.
    if (size - 1 - fileRow < 4) line[0] = static_cast<char>(0xF0);
    s += line;
  }
  return s;
}

std::string pngIcon(int size, Rgb colour) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(QColor(colour.r, colour.g, colour.b));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

std::string icoFile(const std::vector<IconImage>& images) {
  std::string s;
  add16(s, 0);
  add16(s, 1);
  add16(s, static_cast<std::uint16_t>(images.size()));
  // Image data begins after the 6-byte header and one 16-byte entry per image, so with two images
  // the first lies at offset 38.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (const auto& image : images) {
    // Width and height have one byte each; a size of 256 is stored as 0, which the format reads as
    // 256.
    s += {static_cast<char>(image.size & 0xFF), static_cast<char>(image.size & 0xFF), 16, 0};
    add16(s, 1);
    add16(s, 4);
    add32(s, static_cast<std::uint32_t>(image.bytes.size()));
    add32(s, offset);
    offset += static_cast<std::uint32_t>(image.bytes.size());
  }
  for (const auto& image : images) s += image.bytes;
  return s;
}

// Entries match those of icoFile up to the last field, where a 16-bit resource id replaces the
// 32-bit file offset. `ids` runs parallel to `images` and must be at least as long, as it is
// indexed unchecked.
std::string iconGroup(const std::vector<IconImage>& images, const std::vector<std::uint16_t>& ids) {
  std::string s;
  add16(s, 0);
  add16(s, 1);
  add16(s, static_cast<std::uint16_t>(images.size()));
  for (std::size_t i = 0; i < images.size(); ++i) {
    s += {static_cast<char>(images[i].size & 0xFF), static_cast<char>(images[i].size & 0xFF), 16, 0};
    add16(s, 1);
    add16(s, 4);
    add32(s, static_cast<std::uint32_t>(images[i].bytes.size()));
    add16(s, ids[i]);
  }
  return s;
}

std::string neFile(const std::vector<Resource>& resources) {
  std::vector<std::uint16_t> types;
  for (const auto& r : resources) {
    if (std::find(types.begin(), types.end(), r.type) == types.end()) types.push_back(r.type);
  }
  const unsigned shift = 4;
  // The shift count and the closing zero type take 2 bytes each, a type 8 and a resource 12. Two
  // types with five resources give 4 + 16 + 60 = 80 bytes.
  std::size_t tableSize = 2 + 2;
  for (auto t : types)
    tableSize +=
        8 + 12 * std::count_if(resources.begin(), resources.end(), [&](auto& r) { return r.type == t; });
  const std::size_t tableAt = 0x80;
  // Leaves one byte for the resident-name table and rounds up to 16. With an 80-byte table, 0x80 +
  // 0x50 + 1 becomes 0xE0.
  std::size_t dataAt = (tableAt + tableSize + 1 + 15) / 16 * 16;

  std::string s = mzHeader();
  s.resize(0x80, '\0');
  s[0x40] = 'N';
  s[0x41] = 'E';
  // Both table offsets are relative to the NE header at 0x40, not to the start of the file.
  put16(s, 0x40 + 0x24, static_cast<std::uint16_t>(tableAt - 0x40));
  put16(s, 0x40 + 0x26, static_cast<std::uint16_t>(tableAt - 0x40 + tableSize));
  add16(s, static_cast<std::uint16_t>(shift));
  std::string data;
  for (auto t : types) {
    // The high bit marks a numeric type or id; without it the value would be an offset to a name.
    add16(s, static_cast<std::uint16_t>(0x8000 | t));
    add16(s, static_cast<std::uint16_t>(
                 std::count_if(resources.begin(), resources.end(), [&](auto& r) { return r.type == t; })));
    add32(s, 0);
    for (const auto& r : resources) {
      if (r.type != t) continue;
      const std::size_t at = dataAt + data.size();
      // Offsets and lengths are stored in units of 16 bytes, so every blob must start on such a
      // boundary, which the align below ensures. A length is rounded up: 17 bytes are recorded as
      // 2 units, and a reader gets the padding too.
      add16(s, static_cast<std::uint16_t>(at >> shift));
      add16(s, static_cast<std::uint16_t>((r.data.size() + 15) >> shift));
      add16(s, 0x0030);
      add16(s, static_cast<std::uint16_t>(0x8000 | r.id));
      add32(s, 0);
      data += r.data;
      align(data, 16);
    }
  }
  add16(s, 0);
  s += '\0';  // empty resident-name table
  s.resize(dataAt, '\0');
  return s + data;
}

std::string peFile(const std::vector<Resource>& resources, bool pe32plus) {
  const std::uint32_t va = kResourceRva;
  // The resource tree: root -> type directories -> one language directory per resource -> data.
  std::map<std::uint16_t, std::vector<const Resource*>> byType;
  // The map puts types in ascending order, as PE directories require. Ids within a type keep the
  // caller's order, so they should be passed ascending.
  for (const auto& r : resources) byType[r.type].push_back(&r);
  std::string rsrc;
  // All positions are computed before anything is written, because each level points forward to
  // the next. For twoGroupIcons() the type directories start at 32, the language directories at
  // 104, the data entries at 224 and the blobs at 304.
  const std::size_t typeDirsAt = 16 + 8 * byType.size();
  std::size_t typeDirsSize = 0;
  for (auto& [t, list] : byType) typeDirsSize += 16 + 8 * list.size();
  const std::size_t langDirsAt = typeDirsAt + typeDirsSize;
  const std::size_t dataEntriesAt = langDirsAt + 24 * resources.size();
  const std::size_t blobsAt = dataEntriesAt + 16 * resources.size();

  auto dirHeader = [&](std::size_t ids) {
    for (int i = 0; i < 3; ++i) add32(rsrc, 0);
    add16(rsrc, 0);
    add16(rsrc, static_cast<std::uint16_t>(ids));
  };
  dirHeader(byType.size());
  std::size_t next = typeDirsAt;
  for (auto& [t, list] : byType) {
    add32(rsrc, t);
    // The high bit says the offset leads to another directory; the language entries below leave it
    // clear because they lead to data entries.
    add32(rsrc, 0x80000000u | static_cast<std::uint32_t>(next));
    next += 16 + 8 * list.size();
  }
  std::size_t lang = 0;
  for (auto& [t, list] : byType) {
    dirHeader(list.size());
    for (const Resource* r : list) {
      add32(rsrc, r->id);
      // `lang` runs on across types, so `order` below must list the resources in this same
      // sequence for each to reach its own data.
      add32(rsrc, 0x80000000u | static_cast<std::uint32_t>(langDirsAt + 24 * lang++));
    }
  }
  std::vector<const Resource*> order;
  for (auto& [t, list] : byType) order.insert(order.end(), list.begin(), list.end());
  for (std::size_t i = 0; i < order.size(); ++i) {
    dirHeader(1);
    add32(rsrc, 0x409);
    add32(rsrc, static_cast<std::uint32_t>(dataEntriesAt + 16 * i));
  }
  std::string blobs;
  for (const Resource* r : order) {
    // Unlike the directory offsets, which count from the section's start, a data entry holds an
    // RVA, hence the added `va`.
    add32(rsrc, static_cast<std::uint32_t>(va + blobsAt + blobs.size()));
    add32(rsrc, static_cast<std::uint32_t>(r->data.size()));
    add32(rsrc, 0);
    add32(rsrc, 0);
    blobs += r->data;
    align(blobs, 4);
  }
  rsrc += blobs;
  return peFileWithSection(rsrc, pe32plus);
}

std::string peFileWithSection(std::string rsrc, bool pe32plus) {
  const std::uint32_t va = kResourceRva, raw = 0x200;
  std::string s = mzHeader();
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  s += std::string("PE\0\0", 4);
  const std::uint16_t optionalSize = pe32plus ? 240 : 224;
  add16(s, pe32plus ? 0x8664 : 0x014C);
  add16(s, 1);
  add32(s, 0);
  add32(s, 0);
  add32(s, 0);
  add16(s, optionalSize);
  add16(s, 0x2102);
  const std::size_t opt = s.size();
  s.resize(opt + optionalSize, '\0');
  put16(s, opt, pe32plus ? 0x20B : 0x10B);
  const std::size_t countAt = opt + (pe32plus ? 108 : 92);
  put32(s, countAt, 16);
  // The directory entries follow the count, 8 bytes each; index 2 is the resource directory.
  put32(s, countAt + 4 + 2 * 8, va);
  put32(s, countAt + 4 + 2 * 8 + 4, static_cast<std::uint32_t>(rsrc.size()));
  std::string section(".rsrc\0\0\0", 8);
  // The virtual size is taken before the padding and the raw size after it: 0x130 bytes are
  // recorded as 0x130 and 0x200.
  put32(section, 8, static_cast<std::uint32_t>(rsrc.size()));
  put32(section, 12, va);
  align(rsrc, 0x200);
  put32(section, 16, static_cast<std::uint32_t>(rsrc.size()));
  put32(section, 20, raw);
  section.resize(40, '\0');
  s += section;
  // The headers end by 0x170 even in the 64-bit form, so this only pads up to where the section's
  // data begins.
  s.resize(raw, '\0');
  return s + rsrc;
}

std::vector<Resource> twoGroupIcons() {
  IconImage red16{16, dibIcon(16, {255, 0, 0}, {255, 0, 0})};
  // The only image here whose halves differ, bright green over dark green.
  IconImage green32{32, dibIcon(32, {0, 255, 0}, {0, 128, 0})};
  IconImage blue32{32, dibIcon(32, {0, 0, 255}, {0, 0, 255})};
  return {{RT_ICON, 1, red16.bytes},
          {RT_ICON, 2, green32.bytes},
          {RT_ICON, 3, blue32.bytes},
          {RT_GROUP_ICON, 10, iconGroup({red16, green32}, {1, 2})},
          {RT_GROUP_ICON, 11, iconGroup({blue32}, {3})}};
}

}  // namespace fixtures
