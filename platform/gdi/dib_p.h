// Decoding device-independent bitmaps into images, with every size and offset checked against
// the bytes at hand. Used by SetDIBitsToDevice and StretchDIBits, by the icon file parsers (the
// colour part of an icon image) and for .BMP files.
// Private to the gdi module: its own sources and tests include this, and so do those named below.
// Also included by: fuzz/dib_fuzz.cpp.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace gdi {

// The geometry a DIB header describes, after checking it.
struct DibHeader {
  int width = 0;
  int height = 0;                 // rows, always positive
  bool topDown = false;           // rows stored top row first (negative height in the header)
  int bitCount = 0;               // 1, 4, 8, 16, 24 or 32
  std::uint32_t compression = 0;  // BI_RGB, BI_RLE8, BI_RLE4 or BI_BITFIELDS
  bool core = false;              // the 12-byte older header with 3-byte colour entries
  std::size_t headerSize = 0;
  int colors = 0;             // colour table entries
  std::size_t tableSize = 0;  // bytes of colour table (and bit masks) after the header
  std::size_t stride = 0;     // bytes per uncompressed row, padded to 4
};

struct DibOptions {
  // Rows to decode instead of the header's height (an icon image's header counts the colour
  // and mask rows together and passes half); 0 keeps the header's.
  int rows = 0;
  // Keep the fourth byte of 32-bit pixels as alpha (icons); bitmaps ignore it.
  bool alpha = false;
};

struct DecodedDib {
  QImage image;  // Format_ARGB32; opaque unless DibOptions::alpha
  DibHeader header;
  // Just past the pixel bits read (where an icon's mask starts), as an offset into the data given:
  // the packed DIB, the bits of decodeDib, or the file.
  std::size_t bitsEnd = 0;
};

// Largest image decoded, in pixels; larger headers are refused as malformed.
inline constexpr std::int64_t kMaxDibPixels = std::int64_t(1) << 24;

// Parses and checks the header at the start of `data` (header and colour table must be
// present). Nothing when the header is malformed, unsupported or larger than kMaxDibPixels.
std::optional<DibHeader> parseDibHeader(std::span<const std::uint8_t> data, const DibOptions& options = {});

// The bytes of header and colour table that the header at the start of `header` announces;
// `header` must hold the whole header (its size is in its first four bytes).
std::optional<std::size_t> dibInfoSize(std::span<const std::uint8_t> header);

// A packed DIB: header, colour table, then the bits directly after the table.
std::optional<DecodedDib> decodePackedDib(std::span<const std::uint8_t> data, const DibOptions& options = {});

// Header and colour table in `info`, the bits in `bits` (SetDIBitsToDevice's two pointers).
std::optional<DecodedDib> decodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                                    const DibOptions& options = {});

// A .BMP file: the 14-byte file header ("BM" and the offset of the bits), then a packed DIB.
std::optional<DecodedDib> decodeBmpFile(std::span<const std::uint8_t> file);

}  // namespace gdi
