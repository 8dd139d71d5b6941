// Device-independent bitmaps to images. Every read is checked against the bytes given, and sizes
// are checked before anything is allocated, so any input either decodes or is refused.
#include <algorithm>
#include <array>

#include "gdi/dib_p.h"
#include "gdi/gdi.h"

namespace gdi {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Little-endian reads without a bounds check of their own: the caller must already have made sure
// that the bytes from at onwards exist.
std::uint16_t u16(Bytes b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::uint32_t u32(Bytes b, std::size_t at) {
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}
std::int32_t s32(Bytes b, std::size_t at) { return static_cast<std::int32_t>(u32(b, at)); }

bool isInfoHeaderSize(std::uint32_t size) {
  // The Windows header and its later extensions, which begin with the same 40 bytes.
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// The header alone (without its colour table); `data` must hold the whole header.
std::optional<DibHeader> parseHeaderFields(Bytes data, const DibOptions& options) {
  // The size field itself takes four bytes, and it decides which layout the rest of the header
  // has.
  if (data.size() < 4) return std::nullopt;
  DibHeader h;
  std::uint32_t size = u32(data, 0);
  std::int64_t width = 0, height = 0;
  std::uint32_t clrUsed = 0;
  // The 12-byte core header has unsigned 16-bit dimensions, so it can't be top-down, and no colour
  // count, so its table is always the full one for its depth.
  if (size == 12) {
    if (data.size() < 12) return std::nullopt;
    h.core = true;
    width = u16(data, 4);
    height = u16(data, 6);
    if (u16(data, 8) != 1) return std::nullopt;
    h.bitCount = u16(data, 10);
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24) return std::nullopt;
  } else if (isInfoHeaderSize(size)) {
    if (data.size() < size) return std::nullopt;
    width = s32(data, 4);
    height = s32(data, 8);
    if (u16(data, 12) != 1) return std::nullopt;
    h.bitCount = u16(data, 14);
    h.compression = u32(data, 16);
    clrUsed = u32(data, 32);
  } else {
    return std::nullopt;
  }
  h.headerSize = size;
  // A negative height marks rows stored from the top. Negating in 64 bits keeps even the lowest
  // 32-bit value valid.
  if (height < 0) {
    h.topDown = true;
    height = -height;
  }
  switch (h.compression) {
    case BI_RGB:
      if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 && h.bitCount != 24 &&
          h.bitCount != 32)
        return std::nullopt;
      break;
    case BI_RLE8:
      // Run-length data is accepted bottom-up only, and decodeRle relies on that: it flips every
      // row without looking at topDown.
      if (h.bitCount != 8 || h.topDown) return std::nullopt;
      break;
    case BI_RLE4:
      if (h.bitCount != 4 || h.topDown) return std::nullopt;
      break;
    case BI_BITFIELDS:
      if (h.bitCount != 16 && h.bitCount != 32) return std::nullopt;
      break;
    default:
      return std::nullopt;
  }
  // A caller may ask for fewer rows than the header states, never more. From here on h.height is
  // the number of rows to decode, not the header's figure. The product can't overflow, as both
  // factors fit in 32 bits and are multiplied in 64.
  std::int64_t rows = options.rows > 0 ? options.rows : height;
  if (width <= 0 || height <= 0 || rows > height || width * rows > kMaxDibPixels) return std::nullopt;
  h.width = static_cast<int>(width);
  h.height = static_cast<int>(rows);

  // A zero count means the full table for depths up to 8 bits, and no table above. An 8-bit image
  // thus gets 256 entries, or 1024 bytes at four bytes each. A count above 256 is refused at any
  // depth, which also bounds tableSize.
  std::uint64_t colors = clrUsed ? clrUsed : (h.bitCount <= 8 ? 1u << h.bitCount : 0);
  if (colors > 256) return std::nullopt;
  h.colors = static_cast<int>(colors);
  h.tableSize = static_cast<std::size_t>(colors) * (h.core ? 3 : 4);
  // The three bit masks follow a 40-byte header; the larger headers hold them inside.
  if (h.compression == BI_BITFIELDS && size == 40) h.tableSize += 12;
  // Rows are padded to whole 32-bit units. Five pixels at 24 bits are 120 bits: (120 + 31) / 32 =
  // 4 units, so 16 bytes.
  h.stride = static_cast<std::size_t>((std::uint64_t(h.width) * h.bitCount + 31) / 32 * 4);
  return h;
}

using Palette = std::array<QRgb, 256>;

// The table must hold h.colors entries, which parseDibHeader has checked. Entries are stored blue,
// green, red. Slots beyond the table stay opaque black, so a pixel index past a short table still
// finds a colour.
Palette readPalette(Bytes table, const DibHeader& h) {
  Palette palette;
  palette.fill(qRgb(0, 0, 0));
  std::size_t entry = h.core ? 3 : 4;
  for (int i = 0; i < h.colors && i < 256; ++i) {
    std::size_t at = static_cast<std::size_t>(i) * entry;
    palette[static_cast<std::size_t>(i)] = qRgb(table[at + 2], table[at + 1], table[at]);
  }
  return palette;
}

// One colour channel given by a bit mask, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
  // A zero mask returns early because the search for its lowest set bit would never end. It leaves
  // max at 0, and the channel then reads as 0. For 0x7C00 the shift is 10 and max is 31.
  explicit Channel(std::uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    max = m >> shift;
  }
  int operator()(std::uint32_t v) const {
    // A 5-bit value of 16 gives 16 * 255 / 31 = 131, and the full 31 gives 255. The product is
    // taken in 64 bits because a wide mask would overflow 32.
    return max ? static_cast<int>(std::uint64_t((v & mask) >> shift) * 255 / max) : 0;
  }
};

struct Masks {
  Channel r, g, b;
};

// The masks sit at offset 40 in either layout: right behind a 40-byte header or inside a larger
// one. Reading them needs 52 bytes, which the header size or the 12 bytes added to tableSize
// guarantee. Without explicit masks, 16-bit pixels have five bits per channel and the top bit is
// ignored.
Masks masksOf(Bytes info, const DibHeader& h) {
  if (h.compression == BI_BITFIELDS)
    return {Channel(u32(info, 40)), Channel(u32(info, 44)), Channel(u32(info, 48))};
  if (h.bitCount == 16) return {Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
  return {Channel(0xFF0000), Channel(0x00FF00), Channel(0x0000FF)};
}

// One row of pixels; the depth is chosen once per row, not at every pixel.
void decodeRow(const std::uint8_t* src, QRgb* dst, const DibHeader& h, const Palette& palette,
               const Masks& masks, bool alpha) {
  const int w = h.width;
  switch (h.bitCount) {
    case 1:
      // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts by 7 - 2 = 5.
      for (int x = 0; x < w; ++x) dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
      break;
    case 4:
      // The even pixel of each pair is in the high four bits.
      for (int x = 0; x < w; ++x) dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
      break;
    case 8:
      for (int x = 0; x < w; ++x) dst[x] = palette[src[x]];
      break;
    case 16:
      for (int x = 0; x < w; ++x) {
        std::uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
        dst[x] = qRgb(masks.r(v), masks.g(v), masks.b(v));
      }
      break;
    case 24:
      for (int x = 0; x < w; ++x) dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
      break;
    case 32: {
      // The fourth byte counts as alpha only if the caller asked for it and no explicit masks are
      // in use. Otherwise the pixel is made opaque, whatever that byte holds.
      const bool keepAlpha = alpha && h.compression == BI_RGB;
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = src + 4 * x;
        std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
        dst[x] = qRgba(masks.r(v), masks.g(v), masks.b(v), keepAlpha ? p[3] : 255);
      }
      break;
    }
  }
}

std::optional<std::size_t> decodeUncompressed(Bytes bits, const DibHeader& h, const Palette& palette,
                                              const Masks& masks, bool alpha, QImage& image) {
  std::size_t needed = h.stride * static_cast<std::size_t>(h.height);
  // One check up front covers every row, so decodeRow can read without checks. The padding of the
  // last row must be present too.
  if (bits.size() < needed) return std::nullopt;
  for (int row = 0; row < h.height; ++row) {
    // Bottom-up data starts with the lowest row: with three rows, stored row 0 goes to y = 2.
    int y = h.topDown ? row : h.height - 1 - row;
    decodeRow(bits.data() + h.stride * static_cast<std::size_t>(row),
              reinterpret_cast<QRgb*>(image.scanLine(y)), h, palette, masks, alpha);
  }
  return needed;
}

// Run-length encoded bits. Pixels the runs skip stay transparent, so drawing leaves the
// destination there. Decoding ends at the end-of-bitmap code or where the data runs out.
std::size_t decodeRle(Bytes bits, const DibHeader& h, const Palette& palette, QImage& image) {
  // A new QImage has undefined contents, so the pixels that no run reaches must be given a value
  // first.
  image.fill(Qt::transparent);
  bool four = h.compression == BI_RLE4;
  std::int64_t x = 0, y = 0;
  // Writes outside the image are dropped, but x still advances. A run that is too long is cut at
  // the right edge and doesn't wrap into the next row.
  auto put = [&](int index) {
    if (x < h.width && y < h.height)
      image.setPixel(static_cast<int>(x), static_cast<int>(h.height - 1 - y), palette[index]);
    ++x;
  };
  std::size_t pos = 0;
  while (pos + 2 <= bits.size() && y < h.height) {
    std::uint8_t count = bits[pos], value = bits[pos + 1];
    pos += 2;
    if (count > 0) {
      // In the 4-bit form a run alternates between the two halves of value, high first: count 5
      // with value 0x12 gives indices 1, 2, 1, 2, 1.
      for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      // This code moves the position right and down by the next two bytes, leaving the skipped
      // pixels transparent.
      if (pos + 2 > bits.size()) break;
      x += bits[pos];
      y += bits[pos + 1];
      pos += 2;
    } else {
      // Values from 3 up announce that many literal pixels. Five 4-bit pixels take (5 + 1) / 2 = 3
      // bytes plus one of padding. Literals that aren't wholly present are not drawn at all.
      std::size_t length = four ? (value + 1u) / 2 : value;
      if (pos + length > bits.size()) break;
      for (int i = 0; i < value; ++i) {
        std::uint8_t b = bits[pos + (four ? static_cast<std::size_t>(i) / 2 : static_cast<std::size_t>(i))];
        put(four ? ((i & 1) ? b & 0x0F : b >> 4) : b);
      }
      pos += length + (length & 1);  // runs are padded to a 16-bit boundary
    }
  }
  // The padding byte after the last literals may be missing, which would put pos one past the end.
  return std::min(pos, bits.size());
}

// Both paths end here once parseDibHeader has accepted info, since the palette and masks are read
// without further checks. The bitsEnd it sets counts from the start of bits, so callers that
// passed part of a larger buffer must add their own offset.
std::optional<DecodedDib> decodeBits(Bytes info, Bytes bits, const DibHeader& h, const DibOptions& options) {
  Palette palette = readPalette(info.subspan(h.headerSize), h);
  QImage image(h.width, h.height, QImage::Format_ARGB32);
  // QImage reports a failed allocation as a null image.
  if (image.isNull()) return std::nullopt;
  std::optional<std::size_t> end;
  if (h.compression == BI_RLE8 || h.compression == BI_RLE4) {
    end = decodeRle(bits, h, palette, image);
  } else {
    end = decodeUncompressed(bits, h, palette, masksOf(info, h), options.alpha, image);
  }
  if (!end) return std::nullopt;
  return DecodedDib{std::move(image), h, *end};
}

}  // namespace

std::optional<DibHeader> parseDibHeader(std::span<const std::uint8_t> data, const DibOptions& options) {
  std::optional<DibHeader> h = parseHeaderFields(data, options);
  // The subtraction can't wrap around: parseHeaderFields succeeds only if data holds the whole
  // header.
  if (!h || data.size() - h->headerSize < h->tableSize) return std::nullopt;
  return h;
}

// Needs the header alone, so a caller can learn how many bytes to supply before it has the colour
// table. A 40-byte header with 16 colours gives 40 + 64 = 104.
std::optional<std::size_t> dibInfoSize(std::span<const std::uint8_t> header) {
  std::optional<DibHeader> h = parseHeaderFields(header, {});
  if (!h) return std::nullopt;
  return h->headerSize + h->tableSize;
}

std::optional<DecodedDib> decodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                                    const DibOptions& options) {
  std::optional<DibHeader> h = parseDibHeader(info, options);
  if (!h) return std::nullopt;
  return decodeBits(info, bits, *h, options);
}

std::optional<DecodedDib> decodePackedDib(std::span<const std::uint8_t> data, const DibOptions& options) {
  std::optional<DibHeader> h = parseDibHeader(data, options);
  if (!h) return std::nullopt;
  std::size_t start = h->headerSize + h->tableSize;
  std::optional<DecodedDib> d = decodeBits(data, data.subspan(start), *h, options);
  // Makes bitsEnd count from the start of the packed data, header and table included.
  if (d) d->bitsEnd += start;
  return d;
}

// The 14-byte file header comes before the packed bitmap. Of its fields, just the signature and
// the offset of the bits are used.
std::optional<DecodedDib> decodeBmpFile(std::span<const std::uint8_t> file) {
  if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  Bytes packed = file.subspan(14);
  std::optional<DibHeader> h = parseDibHeader(packed);
  if (!h) return std::nullopt;
  // The offset of the bits may leave a gap after the colour table, never point into it.
  std::uint64_t offBits = u32(file, 10);
  // For an 8-bit image with a 40-byte header and a full table this is 14 + 40 + 1024 = 1078, the
  // lowest offset accepted. An offset equal to the file size passes here and leaves no bits, which
  // the uncompressed decoder then refuses.
  std::uint64_t tableEnd = 14 + h->headerSize + h->tableSize;
  if (offBits < tableEnd || offBits > file.size()) return std::nullopt;
  std::optional<DecodedDib> d = decodeBits(packed, file.subspan(static_cast<std::size_t>(offBits)), *h, {});
  if (d) d->bitsEnd += static_cast<std::size_t>(offBits);
  return d;
}

}  // namespace gdi
