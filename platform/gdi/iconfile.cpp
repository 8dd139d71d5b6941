// Icon and cursor files and icon images: directories, the choice of image, and decoding with the
// colour part through the DIB decoder and the 1-bit AND mask applied on top.
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "gdi/dib_p.h"
#include "gdi/iconfile_p.h"

namespace gdi {
namespace {

using Bytes = std::span<const std::uint8_t>;

// The largest side accepted for an icon image; directories cannot state more than 256.
constexpr int kMaxSide = 1024;
constexpr int kMaxTries = 8;

bool has(Bytes b, std::size_t offset, std::size_t count) {
  return offset <= b.size() && count <= b.size() - offset;
}
std::uint16_t u16(Bytes b, std::size_t o) { return static_cast<std::uint16_t>(b[o] | (b[o + 1] << 8)); }
std::uint32_t u32(Bytes b, std::size_t o) {
  return std::uint32_t(b[o]) | (std::uint32_t(b[o + 1]) << 8) | (std::uint32_t(b[o + 2]) << 16) |
         (std::uint32_t(b[o + 3]) << 24);
}

int depthFromColors(int colors) {
  if (colors == 2) return 1;
  if (colors == 16) return 4;
  return 8;
}

bool isPng(Bytes b) {
  static constexpr std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return b.size() >= 8 && std::equal(kSig, kSig + 8, b.begin());
}

QImage decodePng(Bytes b) {
  QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  reader.setDecideFormatFromContent(false);
  QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide) return {};
  QImage image = reader.read();
  if (image.isNull()) return {};
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Clears the pixels whose AND-mask bit is set. The mask is 1 bit per pixel, rows padded to 4
// bytes, in the row order of the colour part. A missing mask leaves the image opaque.
// Clears the pixels whose AND-mask bit is set. The mask is 1 bit per pixel, rows padded to 4
// bytes, in the row order of the colour part. A missing mask leaves the image opaque.
void applyMask(QImage& image, Bytes mask, bool topDown) {
  const int w = image.width(), h = image.height();
  const std::size_t stride = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
  if (mask.size() / stride < static_cast<std::size_t>(h)) return;
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* bits = mask.data() + stride * static_cast<std::size_t>(row);
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(topDown ? row : h - 1 - row));
    for (int x = 0; x < w; ++x) {
      if (bits[x / 8] & (0x80 >> (x % 8))) line[x] = qRgba(0, 0, 0, 0);
    }
  }
}

bool anyAlpha(const QImage& image) {
  const int w = image.width(), h = image.height();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      if (qAlpha(line[x]) != 0) return true;
    }
  }
  return false;
}

QImage decodeDibIcon(Bytes b) {
  auto header = parseDibHeader(b);
  if (!header || header->height < 2 || header->height % 2 != 0) return {};
  if (header->width > kMaxSide || header->height / 2 > kMaxSide) return {};
  DibOptions options;
  options.rows = header->height / 2;
  options.alpha = true;
  auto dib = decodePackedDib(b, options);
  if (!dib || dib->image.isNull() || dib->bitsEnd > b.size()) return {};
  // The decoder's image is already ARGB32 and held nowhere else: changed in place, not copied.
  QImage image = std::move(dib->image).convertToFormat(QImage::Format_ARGB32);
  // 32-bit images carry their own alpha; older ones (or 32-bit ones with an empty alpha
  // channel) are opaque with the mask cutting out the transparent pixels.
  if (dib->header.bitCount == 32 && anyAlpha(image)) return image;
  const int w = image.width(), h = image.height();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) line[x] |= 0xFF000000u;
  }
  applyMask(image, b.subspan(dib->bitsEnd), dib->header.topDown);
  return image;
}

IconDirEntry entryFromDirectory(Bytes e) {
  IconDirEntry entry;
  entry.width = e[0] ? e[0] : 256;
  entry.height = e[1] ? e[1] : 256;
  entry.bitCount = u16(e, 6) ? u16(e, 6) : depthFromColors(e[2]);
  entry.bytes = u32(e, 8);
  return entry;
}

}  // namespace

std::optional<IconDir> parseIconFileDir(Bytes file) { return parseIconFileDir(file, file.size()); }

std::optional<IconDir> parseIconFileDir(Bytes file, std::uint64_t fileSize) {
  if (!has(file, 0, 6) || u16(file, 0) != 0) return std::nullopt;
  const std::uint16_t type = u16(file, 2), count = u16(file, 4);
  if (type != 1 && type != 2) return std::nullopt;
  if (!has(file, 6, std::size_t(count) * 16)) return std::nullopt;
  IconDir dir;
  dir.kind = type == 1 ? IconKind::icon : IconKind::cursor;
  for (std::size_t i = 0; i < count; ++i) {
    Bytes e = file.subspan(6 + i * 16, 16);
    IconDirEntry entry = entryFromDirectory(e);
    entry.offset = u32(e, 12);
    if (dir.kind == IconKind::cursor) {
      entry.hotSpot = QPoint(u16(e, 4), u16(e, 6));
      entry.bitCount = depthFromColors(e[2]);
    }
    if (entry.bytes > 0 && entry.offset <= fileSize && entry.bytes <= fileSize - entry.offset)
      dir.entries.push_back(entry);
  }
  return dir;
}

std::optional<IconDir> parseIconGroup(Bytes res) {
  if (!has(res, 0, 6) || u16(res, 0) != 0 || u16(res, 2) != 1) return std::nullopt;
  const std::uint16_t count = u16(res, 4);
  if (!has(res, 6, std::size_t(count) * 14)) return std::nullopt;
  IconDir dir;
  for (std::size_t i = 0; i < count; ++i) {
    Bytes e = res.subspan(6 + i * 14, 14);
    IconDirEntry entry = entryFromDirectory(e);
    entry.id = u16(e, 12);
    dir.entries.push_back(entry);
  }
  return dir;
}

std::vector<std::size_t> iconPreference(const IconDir& dir, int size) {
  std::vector<std::size_t> order(dir.entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto rank = [&](std::size_t i) {
    const IconDirEntry& e = dir.entries[i];
    const int side = std::max(e.width, e.height);
    const bool exact = e.width == size && e.height == size;
    // Exact first; then by distance, a larger image (scaled down) before a smaller one; then depth.
    return std::make_tuple(!exact, std::abs(side - size), side < size, -e.bitCount);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
  return order;
}

QImage decodeIconImage(Bytes image) { return isPng(image) ? decodePng(image) : decodeDibIcon(image); }

QImage fitIcon(QImage image, int size) {
  if (image.isNull() || (image.width() == size && image.height() == size)) return image;
  return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<IconData> loadIconFile(Bytes file, int size) {
  auto dir = parseIconFileDir(file);
  if (!dir) return std::nullopt;
  return loadIconFile(*dir, size, [&](const IconDirEntry& e) -> std::optional<Bytes> {
    return file.subspan(e.offset, e.bytes);
  });
}

std::optional<IconData> loadIconFile(const IconDir& dir, int size,
                                     const std::function<std::optional<Bytes>(const IconDirEntry&)>& fetch) {
  // A few tries at most: a file whose best images are all broken is a broken file, and each try
  // may decode a large image.
  int tries = 0;
  for (std::size_t i : iconPreference(dir, size)) {
    if (++tries > kMaxTries) break;
    const IconDirEntry& e = dir.entries[i];
    auto bytes = fetch(e);
    if (!bytes) continue;
    QImage image = decodeIconImage(*bytes);
    if (image.isNull()) continue;
    QPoint hot = e.hotSpot;
    if (image.width() != size || image.height() != size) {
      hot = QPoint(hot.x() * size / image.width(), hot.y() * size / image.height());
    }
    return IconData{fitIcon(std::move(image), size), hot, {}, {}};
  }
  return std::nullopt;
}

}  // namespace gdi
