// Icon resources of NE and PE files and icons of .ICO files, read from a byte source with every
// offset checked. NE: the resource table of the segmented header. PE: the resource directory
// (type, name, language) found through the optional header and the section table. Only the
// ranges a lookup needs are read: the headers, the resource directories, the group asked for and
// the images it leads to.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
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
// A group resource names at most 65,535 images of 14 bytes after its 6-byte header.
constexpr std::uint64_t kGroupLimit = 6 + 14 * std::uint64_t(0xFFFF);
// The start of the resource section read at once: the directories and data entries of an
// ordinary program; whatever lies beyond is read as the walk reaches it.
constexpr std::uint64_t kResourceHead = 32 << 10;

bool has(Bytes b, std::uint64_t offset, std::uint64_t count) {
  return offset <= b.size() && count <= b.size() - offset;
}
bool has(std::uint64_t size, std::uint64_t offset, std::uint64_t count) {
  return offset <= size && count <= size - offset;
}
std::uint16_t u16(Bytes b, std::size_t o) { return static_cast<std::uint16_t>(b[o] | (b[o + 1] << 8)); }
std::uint32_t u32(Bytes b, std::size_t o) {
  return std::uint32_t(b[o]) | (std::uint32_t(b[o + 1]) << 8) | (std::uint32_t(b[o + 2]) << 16) |
         (std::uint32_t(b[o + 3]) << 24);
}

// NE resource table: an alignment shift, then per type its id, count, 4 reserved bytes and
// 12-byte entries (offset and length in alignment units, flags, id, 4 reserved bytes); a type
// id of 0 ends it. Integer ids have the high bit set. The table lies between two 16-bit offsets
// of the header, so the walk is linear in at most 64 KB.
void readNeResources(ByteSource& file, std::uint64_t ne, ExeIcons& out) {
  auto header = file.read(ne, 0x40);
  if (!header) return;
  const std::uint64_t table = ne + u16(*header, 0x24);
  const std::uint64_t end = ne + u16(*header, 0x26);  // the resident-name table follows the resources
  if (end <= table) return;
  auto read = file.read(table, end - table);
  if (!read) return;
  const Bytes t = *read;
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
      if (length == 0 || !has(file.size(), offset, length)) continue;
      if (type == (0x8000 | kRtGroupIcon)) out.groups.push_back({offset, length});
      if (type == (0x8000 | kRtIcon) && (id & 0x8000))
        out.images.push_back({std::uint16_t(id & 0x7FFF), {offset, length}});
    }
  }
}

struct Section {
  std::uint32_t va, vsize, raw, rawSize;
};

class PeImage {
 public:
  PeImage(std::uint64_t fileSize, std::vector<Section> sections)
      : fileSize_(fileSize), sections_(std::move(sections)) {}

  // Where the bytes at rva, count long, lie in the file, when a section holds them all.
  std::optional<FileRange> at(std::uint32_t rva, std::uint64_t count) const {
    for (const Section& s : sections_) {
      const std::uint64_t extent = std::max(s.vsize, s.rawSize);
      if (rva < s.va || rva - s.va >= extent) continue;
      const std::uint64_t within = rva - s.va;
      if (within + count > s.rawSize) return std::nullopt;
      if (!has(fileSize_, std::uint64_t(s.raw) + within, count)) return std::nullopt;
      return FileRange{s.raw + within, count};
    }
    return std::nullopt;
  }
  // From rva to the end of its section's data in the file.
  std::optional<FileRange> rest(std::uint32_t rva) const {
    for (const Section& s : sections_) {
      if (rva < s.va || rva - s.va >= s.rawSize) continue;
      const std::uint64_t start = std::uint64_t(s.raw) + (rva - s.va);
      if (start > fileSize_) return std::nullopt;
      return FileRange{start, std::min<std::uint64_t>(s.raw + std::uint64_t(s.rawSize), fileSize_) - start};
    }
    return std::nullopt;
  }

 private:
  std::uint64_t fileSize_;
  std::vector<Section> sections_;
};

struct DirEntry {
  std::uint32_t name;    // high bit: a named entry
  std::uint32_t target;  // high bit: a subdirectory
};

// The resource section: its first bytes read at once, the rest as the walk reaches it. Each
// directory is read once: an entry that leads back to a directory already read (a loop, or two
// entries sharing one) leads nowhere, so the walk is linear in the directories' entries.
class ResourceTree {
 public:
  ResourceTree(ByteSource& file, FileRange section) : file_(file), section_(section) {
    head_ = file.read(section.offset, std::min(section.size, kResourceHead)).value_or(Bytes());
  }

  std::optional<Bytes> at(std::uint64_t offset, std::uint64_t count) {
    if (has(head_, offset, count)) return head_.subspan(offset, count);
    if (!has(section_.size, offset, count)) return std::nullopt;
    return file_.read(section_.offset + offset, count);
  }

  // The entries of the directory at offset (at most `most` of them); none when it has been read.
  std::vector<DirEntry> directory(std::uint32_t offset, std::uint32_t most = 0xFFFFFFFFu) {
    std::vector<DirEntry> entries;
    if (!visited_.insert(offset).second) return entries;
    auto header = at(offset, 16);
    if (!header) return entries;
    const std::uint32_t count = std::min(std::uint32_t(u16(*header, 12)) + u16(*header, 14), most);
    auto table = at(std::uint64_t(offset) + 16, std::uint64_t(count) * 8);
    if (!table) return entries;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) entries.push_back({u32(*table, i * 8), u32(*table, i * 8 + 4)});
    return entries;
  }

 private:
  ByteSource& file_;
  FileRange section_;
  Bytes head_;
  std::unordered_set<std::uint32_t> visited_;
};

// The data of one resource: its directory entry leads to a language directory whose first
// entry is the data entry (RVA and size).
std::optional<FileRange> resourceData(const PeImage& pe, ResourceTree& tree, std::uint32_t target) {
  if (target & 0x80000000u) {
    auto languages = tree.directory(target & 0x7FFFFFFFu, 1);
    if (languages.empty() || (languages.front().target & 0x80000000u)) return std::nullopt;
    target = languages.front().target;
  }
  auto entry = tree.at(target, 16);
  if (!entry) return std::nullopt;
  const std::uint32_t size = u32(*entry, 4);
  if (size == 0) return std::nullopt;
  return pe.at(u32(*entry, 0), size);
}

void readPeResources(ByteSource& file, std::uint64_t peOffset, ExeIcons& out) {
  const std::uint64_t coffAt = peOffset + 4;
  auto coff = file.read(coffAt, 20);
  if (!coff) return;
  const std::uint16_t sectionCount = u16(*coff, 2);
  const std::uint16_t optionalSize = u16(*coff, 16);
  const std::uint64_t optAt = coffAt + 20;
  if (optionalSize < 2) return;
  auto opt = file.read(optAt, optionalSize);
  if (!opt) return;
  const std::uint16_t magic = u16(*opt, 0);
  const std::size_t countAt = magic == 0x20b ? 108 : magic == 0x10b ? 92 : 0;
  if (countAt == 0 || optionalSize < countAt + 4 + 3 * 8) return;
  if (u32(*opt, countAt) < 3) return;
  const std::uint32_t rsrcRva = u32(*opt, countAt + 4 + 2 * 8);  // data directory 2: resources
  if (rsrcRva == 0) return;

  auto table = file.read(optAt + optionalSize, std::uint64_t(sectionCount) * 40);
  if (!table) return;
  std::vector<Section> sections;
  for (std::size_t i = 0; i < sectionCount; ++i) {
    const std::size_t s = i * 40;
    sections.push_back({u32(*table, s + 12), u32(*table, s + 8), u32(*table, s + 20), u32(*table, s + 16)});
  }
  PeImage pe(file.size(), std::move(sections));
  auto rsrc = pe.rest(rsrcRva);
  if (!rsrc) return;
  ResourceTree tree(file, *rsrc);
  // The first directory of each icon type counts, as in a lookup by type.
  bool typeSeen[2] = {false, false};
  for (const DirEntry& type : tree.directory(0)) {
    if ((type.name & 0x80000000u) || !(type.target & 0x80000000u)) continue;
    if (type.name != kRtGroupIcon && type.name != kRtIcon) continue;
    bool& seen = typeSeen[type.name == kRtIcon];
    if (seen) continue;
    seen = true;
    for (const DirEntry& res : tree.directory(type.target & 0x7FFFFFFFu)) {
      auto data = resourceData(pe, tree, res.target);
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
QImage groupImage(ByteSource& file, const ExeIcons& exe, FileRange group) {
  auto bytes = file.read(group.offset, std::min(group.size, kGroupLimit));
  if (!bytes) return {};
  auto dir = gdi::parseIconGroup(*bytes);
  if (!dir) return {};
  // The first resource of each id counts, as in a lookup by id.
  std::unordered_map<std::uint16_t, FileRange> byId;
  for (const auto& image : exe.images) byId.emplace(image.id, image.range);
  std::vector<std::uint16_t> tried;
  for (std::size_t i : gdi::iconPreference(*dir, kIconSize)) {
    const std::uint16_t id = dir->entries[i].id;
    auto image = byId.find(id);
    if (image == byId.end() || std::find(tried.begin(), tried.end(), id) != tried.end()) continue;
    tried.push_back(id);
    if (auto data = file.read(image->second.offset, image->second.size)) {
      QImage decoded = gdi::decodeIconImage(*data);
      if (!decoded.isNull()) return gdi::fitIcon(std::move(decoded), kIconSize);
    }
    if (tried.size() >= kMaxTries) break;
  }
  return {};
}

// An icon file: its directory, then only the images tried.
bool extractFromIconFile(ByteSource& file, int index, ExtractedIcon& result) {
  auto head = file.read(0, 6);
  if (!head || u16(*head, 0) != 0 || u16(*head, 2) != 1) return false;
  auto directory = file.read(0, std::min<std::uint64_t>(file.size(), 6 + 16 * std::uint64_t(u16(*head, 4))));
  auto dir = directory ? gdi::parseIconFileDir(*directory, file.size()) : std::nullopt;
  if (!dir || dir->kind != gdi::IconKind::icon) return false;
  result.kind = IconSourceKind::icon;
  result.count = dir->entries.empty() ? 0 : 1;
  if (index != 0 || result.count != 1) return true;
  auto image = [&](const gdi::IconDirEntry& e) { return file.read(e.offset, e.bytes); };
  if (auto icon = gdi::loadIconFile(*dir, kIconSize, image)) result.image = icon->image;
  const bool hasLarge = std::any_of(dir->entries.begin(), dir->entries.end(), [](const auto& e) {
    return std::max<int>(e.width, e.height) >= 2 * kIconSize;
  });
  if (hasLarge && !result.image.isNull()) {
    if (auto icon = gdi::loadIconFile(*dir, 2 * kIconSize, image)) result.large = icon->image;
  }
  return true;
}

}  // namespace

ExeIcons readExeIcons(ByteSource& file) {
  ExeIcons out;
  auto mz = file.read(0, std::min<std::uint64_t>(file.size(), 0x40));
  if (!mz || !has(*mz, 0, 2) || (*mz)[0] != 'M' || (*mz)[1] != 'Z') return out;
  out.kind = IconSourceKind::dos;
  if (!has(*mz, 0x3C, 4)) return out;
  const std::uint32_t header = u32(*mz, 0x3C);
  if (header > file.size()) return out;
  auto signature = file.read(header, std::min<std::uint64_t>(4, file.size() - header));
  if (!signature) return out;
  const Bytes s = *signature;
  if (has(s, 0, 4) && s[0] == 'P' && s[1] == 'E' && s[2] == 0 && s[3] == 0) {
    out.kind = IconSourceKind::pe;
    readPeResources(file, header, out);
  } else if (has(s, 0, 2) && s[0] == 'N' && s[1] == 'E') {
    out.kind = IconSourceKind::ne;
    readNeResources(file, header, out);
  }
  return out;
}

ExtractedIcon extractIcon(ByteSource& file, int index) {
  ExtractedIcon result;
  if (extractFromIconFile(file, index, result)) return result;
  ExeIcons exe = readExeIcons(file);
  result.kind = exe.kind;
  result.count = static_cast<int>(exe.groups.size());
  if (index >= 0 && index < result.count)
    result.image = groupImage(file, exe, exe.groups[static_cast<std::size_t>(index)]);
  return result;
}

}  // namespace shell
