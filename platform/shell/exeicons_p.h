// The icons held in a file's bytes: an .ICO file, or the icon resources of an NE (16-bit) or PE
// (32/64-bit) program or library. The bytes come from a source that gives ranges of them on
// demand (a span in memory, or a file read piece by piece), and every offset is checked against
// what the source holds, so any bytes are safe to give.
// Private to the shell module: its own sources and tests include this, and so do those named below.
// Also included by: fuzz/extracticon_fuzz.cpp.
#pragma once

#include <QImage>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace shell {

// Bytes of a file by range. A range stays valid as long as the source; nothing when the source
// does not hold all of it (beyond its end, a file that has shrunk, or past the source's bound).
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() const = 0;
  virtual std::optional<std::span<const std::uint8_t>> read(std::uint64_t offset, std::uint64_t count) = 0;
};

class SpanSource final : public ByteSource {
 public:
  explicit SpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::optional<std::span<const std::uint8_t>> read(std::uint64_t offset, std::uint64_t count) override {
    if (offset > bytes_.size() || count > bytes_.size() - offset) return std::nullopt;
    return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// A regular file read piece by piece with pread, opened as every host file is read (without
// waiting, regular files only). Its first bytes (all of a small file) come in one read; ranges
// beyond are read as the parsers ask for them, at most kReadLimit bytes in all, so a crafted
// file costs a bounded read. Nothing is mapped: a file that shrinks or changes while it is read
// gives short reads, which read as bytes it does not hold.
class FileSource final : public ByteSource {
 public:
  explicit FileSource(const std::string& hostPath);
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource() override;
  std::uint64_t size() const override { return size_; }  // 0 when the file cannot be read
  std::optional<std::span<const std::uint8_t>> read(std::uint64_t offset, std::uint64_t count) override;

 private:
  static constexpr std::uint64_t kHead = 64 * 1024;
  static constexpr std::uint64_t kReadLimit = std::uint64_t(256) << 20;
  // Fills buffer from offset; false when the file holds fewer bytes there now.
  bool readAt(std::uint64_t offset, std::vector<std::uint8_t>& buffer) const;

  int fd_;
  std::uint64_t size_ = 0;
  std::uint64_t budget_ = kReadLimit;
  std::vector<std::uint8_t> head_;
  std::deque<std::vector<std::uint8_t>> pieces_;
};

enum class IconSourceKind {
  other,  // no icon file, program or library
  icon,   // .ICO file
  dos,    // an MZ program without a Windows header: a program without icons
  ne,
  pe,
};

// Where a resource's bytes lie in the file.
struct FileRange {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// The icon resources of a program or library, in resource order, as ranges of the file.
struct ExeIcons {
  IconSourceKind kind = IconSourceKind::other;
  std::vector<FileRange> groups;  // RT_GROUP_ICON resources
  struct Image {
    std::uint16_t id;
    FileRange range;
  };
  std::vector<Image> images;  // RT_ICON resources with integer ids
};
ExeIcons readExeIcons(ByteSource& file);

// What ExtractIcon finds in the bytes for one index.
struct ExtractedIcon {
  IconSourceKind kind = IconSourceKind::other;
  int count = 0;  // icons in the file
  QImage image;   // the icon at the index asked for, 32x32; null when there is none (or index < 0)
  QImage large;   // the same icon at 64x64 when an icon file holds an image that large
};
ExtractedIcon extractIcon(ByteSource& file, int index);
inline ExtractedIcon extractIconFromBytes(std::span<const std::uint8_t> file, int index) {
  SpanSource source(file);
  return extractIcon(source, index);
}

}  // namespace shell
