// Icon resources of NE and PE files and icons of .ICO files, read from the bytes with every
// offset checked. NE: the resource table of the segmented header. PE: the resource directory
// (type, name, language) found through the optional header and the section table.
#include <algorithm>
#include <optional>
#include <utility>

#include "gdi/iconfile_p.h"
#include "shell/exeicons_p.h"

namespace shell {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint16_t kRtIcon = 3;
constexpr std::uint16_t kRtGroupIcon = 14;
constexpr int kIconSize = 32;
constexpr std::size_t kMaxTries = 8;

bool has(Bytes b, std::uint64_t offset, std::uint64_t count) {
  return offset <= b.size() && count <= b.size() - offset;
}
std::uint16_t u16(Bytes b, std::size_t o) { return static_cast<std::uint16_t>(b[o] | (b[o + 1] << 8)); }
std::uint32_t u32(Bytes b, std::size_t o) {
  return std::uint32_t(b[o]) | (std::uint32_t(b[o + 1]) << 8) | (std::uint32_t(b[o + 2]) << 16) |
         (std::uint32_t(b[o + 3]) << 24);
}

// NE resource table: an alignment shift, then per type its id, count, 4 reserved bytes and
// 12-byte entries (offset and length in alignment units, flags, id, 4 reserved bytes); a type
// id of 0 ends it. Integer ids have the high bit set.
void readNeResources(Bytes file, std::size_t ne, ExeIcons& out) {
  if (!has(file, ne, 0x40)) return;
  std::size_t table = ne + u16(file, ne + 0x24);
  std::size_t end = ne + u16(file, ne + 0x26);  // the resident-name table follows the resources
  if (end <= table || !has(file, table, end - table)) return;
  Bytes t = file.subspan(table, end - table);
  if (!has(t, 0, 2)) return;
  const unsigned shift = u16(t, 0);
  if (shift > 16) return;
  std::size_t pos = 2;
  while (has(t, pos, 2) && u16(t, pos) != 0) {
    if (!has(t, pos, 8)) return;
    const std::uint16_t type = u16(t, pos);
    const std::uint16_t count = u16(t, pos + 2);
    pos += 8;
    if (!has(t, pos, std::uint64_t(count) * 12)) return;
    for (std::size_t i = 0; i < count; ++i, pos += 12) {
      const std::uint64_t offset = std::uint64_t(u16(t, pos)) << shift;
      const std::uint64_t length = std::uint64_t(u16(t, pos + 2)) << shift;
      const std::uint16_t id = u16(t, pos + 6);
      if (length == 0 || !has(file, offset, length)) continue;
      Bytes data = file.subspan(offset, length);
      if (type == (0x8000 | kRtGroupIcon)) out.groups.push_back(data);
      if (type == (0x8000 | kRtIcon) && (id & 0x8000))
        out.images.push_back({std::uint16_t(id & 0x7FFF), data});
    }
  }
}

struct Section {
  std::uint32_t va, vsize, raw, rawSize;
};

class PeImage {
 public:
  PeImage(Bytes file, std::vector<Section> sections) : file_(file), sections_(std::move(sections)) {}

  // The bytes at rva, count long, when a section holds them all in the file.
  std::optional<Bytes> at(std::uint32_t rva, std::uint64_t count) const {
    for (const Section& s : sections_) {
      const std::uint64_t extent = std::max(s.vsize, s.rawSize);
      if (rva < s.va || rva - s.va >= extent) continue;
      const std::uint64_t within = rva - s.va;
      if (within + count > s.rawSize) return std::nullopt;
      if (!has(file_, std::uint64_t(s.raw) + within, count)) return std::nullopt;
      return file_.subspan(s.raw + within, count);
    }
    return std::nullopt;
  }
  // From rva to the end of its section's data in the file.
  std::optional<Bytes> rest(std::uint32_t rva) const {
    for (const Section& s : sections_) {
      if (rva < s.va || rva - s.va >= s.rawSize) continue;
      const std::uint64_t within = rva - s.va;
      if (!has(file_, std::uint64_t(s.raw) + within, 0)) return std::nullopt;
      return file_.subspan(s.raw + within,
                           std::min<std::uint64_t>(s.rawSize - within, file_.size() - s.raw - within));
    }
    return std::nullopt;
  }

 private:
  Bytes file_;
  std::vector<Section> sections_;
};

struct DirEntry {
  std::uint32_t name;    // high bit: a named entry
  std::uint32_t target;  // high bit: a subdirectory
};

std::vector<DirEntry> readDirectory(Bytes rsrc, std::uint32_t offset) {
  std::vector<DirEntry> entries;
  if (!has(rsrc, offset, 16)) return entries;
  const std::uint32_t count = std::uint32_t(u16(rsrc, offset + 12)) + u16(rsrc, offset + 14);
  if (!has(rsrc, std::uint64_t(offset) + 16, std::uint64_t(count) * 8)) return entries;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t e = offset + 16 + std::size_t(i) * 8;
    entries.push_back({u32(rsrc, e), u32(rsrc, e + 4)});
  }
  return entries;
}

// The data of one resource: its directory entry leads to a language directory whose first
// entry is the data entry (RVA and size).
std::optional<Bytes> resourceData(const PeImage& pe, Bytes rsrc, std::uint32_t target) {
  if (target & 0x80000000u) {
    auto languages = readDirectory(rsrc, target & 0x7FFFFFFFu);
    if (languages.empty() || (languages.front().target & 0x80000000u)) return std::nullopt;
    target = languages.front().target;
  }
  if (!has(rsrc, target, 16)) return std::nullopt;
  const std::uint32_t size = u32(rsrc, target + 4);
  if (size == 0) return std::nullopt;
  return pe.at(u32(rsrc, target), size);
}

void readPeResources(Bytes file, std::size_t peOffset, ExeIcons& out) {
  const std::size_t coff = peOffset + 4;
  if (!has(file, coff, 20)) return;
  const std::uint16_t sectionCount = u16(file, coff + 2);
  const std::uint16_t optionalSize = u16(file, coff + 16);
  const std::size_t opt = coff + 20;
  if (!has(file, opt, optionalSize) || optionalSize < 2) return;
  const std::uint16_t magic = u16(file, opt);
  const std::size_t countAt = magic == 0x20b ? 108 : magic == 0x10b ? 92 : 0;
  if (countAt == 0 || optionalSize < countAt + 4 + 3 * 8) return;
  if (u32(file, opt + countAt) < 3) return;
  const std::size_t dirAt = opt + countAt + 4 + 2 * 8;  // data directory 2: resources
  const std::uint32_t rsrcRva = u32(file, dirAt);
  if (rsrcRva == 0) return;

  const std::size_t table = opt + optionalSize;
  if (!has(file, table, std::uint64_t(sectionCount) * 40)) return;
  std::vector<Section> sections;
  for (std::size_t i = 0; i < sectionCount; ++i) {
    const std::size_t s = table + i * 40;
    sections.push_back({u32(file, s + 12), u32(file, s + 8), u32(file, s + 20), u32(file, s + 16)});
  }
  PeImage pe(file, std::move(sections));
  auto rsrc = pe.rest(rsrcRva);
  if (!rsrc) return;
  for (const DirEntry& type : readDirectory(*rsrc, 0)) {
    if ((type.name & 0x80000000u) || !(type.target & 0x80000000u)) continue;
    if (type.name != kRtGroupIcon && type.name != kRtIcon) continue;
    for (const DirEntry& res : readDirectory(*rsrc, type.target & 0x7FFFFFFFu)) {
      auto data = resourceData(pe, *rsrc, res.target);
      if (!data) continue;
      if (type.name == kRtGroupIcon) out.groups.push_back(*data);
      if (type.name == kRtIcon && !(res.name & 0x80000000u) && res.name <= 0xFFFF) {
        out.images.push_back({std::uint16_t(res.name), *data});
      }
    }
  }
}

// The group's best image that decodes. A few tries at most: a group whose best images are all
// broken is a broken file, and each try may decode a large image.
QImage groupImage(const ExeIcons& exe, Bytes group) {
  auto dir = gdi::parseIconGroup(group);
  if (!dir) return {};
  // The first resource of each id counts, as in a lookup by id.
  auto byId = [&](std::uint16_t id) -> const ExeIcons::Image* {
    for (const auto& image : exe.images)
      if (image.id == id) return &image;
    return nullptr;
  };
  std::vector<std::uint16_t> tried;
  for (std::size_t i : gdi::iconPreference(*dir, kIconSize)) {
    const std::uint16_t id = dir->entries[i].id;
    const ExeIcons::Image* image = byId(id);
    if (!image || std::find(tried.begin(), tried.end(), id) != tried.end()) continue;
    tried.push_back(id);
    QImage decoded = gdi::decodeIconImage(image->bytes);
    if (!decoded.isNull()) return gdi::fitIcon(std::move(decoded), kIconSize);
    if (tried.size() >= kMaxTries) break;
  }
  return {};
}

}  // namespace

ExeIcons readExeIcons(Bytes file) {
  ExeIcons out;
  if (!has(file, 0, 2) || file[0] != 'M' || file[1] != 'Z') return out;
  out.kind = IconSourceKind::dos;
  if (!has(file, 0x3C, 4)) return out;
  const std::uint32_t header = u32(file, 0x3C);
  if (has(file, header, 4) && file[header] == 'P' && file[header + 1] == 'E' && file[header + 2] == 0 &&
      file[header + 3] == 0) {
    out.kind = IconSourceKind::pe;
    readPeResources(file, header, out);
  } else if (has(file, header, 2) && file[header] == 'N' && file[header + 1] == 'E') {
    out.kind = IconSourceKind::ne;
    readNeResources(file, header, out);
  }
  return out;
}

ExtractedIcon extractIconFromBytes(Bytes file, int index) {
  ExtractedIcon result;
  if (auto dir = gdi::parseIconFileDir(file); dir && dir->kind == gdi::IconKind::icon) {
    result.kind = IconSourceKind::icon;
    result.count = dir->entries.empty() ? 0 : 1;
    if (index == 0 && result.count == 1) {
      if (auto icon = gdi::loadIconFile(file, kIconSize)) result.image = icon->image;
      const bool hasLarge = std::any_of(dir->entries.begin(), dir->entries.end(), [](const auto& e) {
        return std::max<int>(e.width, e.height) >= 2 * kIconSize;
      });
      if (hasLarge && !result.image.isNull()) {
        if (auto icon = gdi::loadIconFile(file, 2 * kIconSize)) result.large = icon->image;
      }
    }
    return result;
  }
  ExeIcons exe = readExeIcons(file);
  result.kind = exe.kind;
  result.count = static_cast<int>(exe.groups.size());
  if (index >= 0 && index < result.count)
    result.image = groupImage(exe, exe.groups[static_cast<std::size_t>(index)]);
  return result;
}

}  // namespace shell
