// SetDIBitsToDevice and StretchDIBits: a DIB given as a header pointer and a bits pointer,
// decoded and drawn with the painter.
#include <algorithm>
#include <cstring>

#include "gdi/dc_p.h"
#include "gdi/dib_p.h"
#include "gdi/object_p.h"
#include "kernel/global_p.h"

namespace gdi {
namespace {

using Bytes = std::span<const std::uint8_t>;

// The header and its colour table, as the header announces them.
// How many bytes may be read at p: all that is asked, or less where p lies in a global memory
// block that ends sooner.
std::size_t readable(const void* p, std::size_t wanted) {
  std::optional<std::size_t> available = kernel::globalBytesFrom(p);
  return available ? std::min(wanted, *available) : wanted;
}

std::optional<Bytes> infoOf(const BITMAPINFO* lpbmi) {
  if (!lpbmi || readable(lpbmi, 4) < 4) return std::nullopt;
  const auto* p = reinterpret_cast<const std::uint8_t*>(lpbmi);
  std::uint32_t headerSize = 0;
  std::memcpy(&headerSize, p, 4);
  if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
      headerSize != 124)
    return std::nullopt;
  if (readable(p, headerSize) < headerSize) return std::nullopt;
  std::optional<std::size_t> infoSize = dibInfoSize(Bytes(p, headerSize));
  if (!infoSize || readable(p, *infoSize) < *infoSize) return std::nullopt;
  return Bytes(p, *infoSize);
}

// Decodes `rows` rows (0: all) of the DIB behind the two pointers. The classic call carries no
// sizes: the bits are as long as the header says, but never read past the end of the global
// memory block that holds them (a bitmap file whose header claims more rows than it has).
std::optional<DecodedDib> decodeSource(const void* lpvBits, Bytes info, int rows) {
  if (!lpvBits) return std::nullopt;
  DibOptions options;
  options.rows = rows;
  std::optional<DibHeader> h = parseDibHeader(info, options);
  if (!h) return std::nullopt;
  std::size_t bitsSize = h->stride * static_cast<std::size_t>(h->height);
  if (h->compression == BI_RLE8 || h->compression == BI_RLE4) {
    std::uint32_t sizeImage = 0;
    std::memcpy(&sizeImage, info.data() + 20, 4);
    bitsSize = sizeImage;
  }
  return decodeDib(info, Bytes(static_cast<const std::uint8_t*>(lpvBits), readable(lpvBits, bitsSize)),
                   options);
}

void drawPart(DeviceContext& dc, const QRect& target, const QImage& image, const QRect& source) {
  if (!dc.painter || source.isEmpty() || target.isEmpty()) return;
  dc.painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  dc.painter->drawImage(target, image, source);
}

}  // namespace
}  // namespace gdi

using namespace gdi;

int SetDIBitsToDevice(HDC hdc, int XDest, int YDest, UINT cx, UINT cy, int XSrc, int YSrc, UINT uStartScan,
                      UINT cScanLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT fuColorUse) {
  return guarded<int>(0, [&]() -> int {
    DeviceContext* dc = lookupDC(hdc);
    if (!dc || fuColorUse != DIB_RGB_COLORS || cScanLines == 0 || cScanLines > 0x7FFFFFFF) return 0;
    std::optional<Bytes> info = infoOf(lpbmi);
    if (!info) return 0;
    // The whole height decides which rows the band holds; only the band is decoded.
    std::optional<DibHeader> whole = parseDibHeader(*info);
    if (!whole) return 0;
    bool rle = whole->compression == BI_RLE8 || whole->compression == BI_RLE4;
    std::int64_t height = whole->height;
    std::int64_t start = uStartScan, lines = cScanLines;
    if (rle) {
      start = 0;
      lines = height;
    }
    if (start >= height) return 0;
    lines = std::min(lines, height - start);
    std::optional<DecodedDib> band = decodeSource(lpvBits, *info, static_cast<int>(lines));
    if (!band) return 0;

    // Source rows in the DIB's own numbering: from the bottom for a bottom-up DIB.
    std::int64_t x0 = std::max<std::int64_t>(XSrc, 0);
    std::int64_t x1 = std::min<std::int64_t>(std::int64_t(XSrc) + cx, whole->width);
    std::int64_t lo = std::max<std::int64_t>(YSrc, start);
    std::int64_t hi = std::min<std::int64_t>(std::int64_t(YSrc) + cy, start + lines);
    if (x0 < x1 && lo < hi) {
      std::int64_t bandTop, destTop;
      if (whole->topDown) {
        bandTop = lo - start;
        destTop = std::int64_t(YDest) + (lo - YSrc);
      } else {
        bandTop = start + lines - hi;
        destTop = std::int64_t(YDest) + (std::int64_t(YSrc) + cy - hi);
      }
      QRect source(static_cast<int>(x0), static_cast<int>(bandTop), static_cast<int>(x1 - x0),
                   static_cast<int>(hi - lo));
      QRect target(static_cast<int>(XDest + (x0 - XSrc)), static_cast<int>(destTop), source.width(),
                   source.height());
      drawPart(*dc, target, band->image, source);
    }
    return static_cast<int>(lines);
  });
}

int StretchDIBits(HDC hdc, int XDest, int YDest, int nDestWidth, int nDestHeight, int XSrc, int YSrc,
                  int nSrcWidth, int nSrcHeight, const void* lpvBits, const BITMAPINFO* lpbmi,
                  UINT fuColorUse, DWORD dwRop) {
  return guarded<int>(0, [&]() -> int {
    DeviceContext* dc = lookupDC(hdc);
    if (!dc || fuColorUse != DIB_RGB_COLORS || dwRop != SRCCOPY) return 0;
    if (nDestWidth <= 0 || nDestHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0) return 0;
    std::optional<Bytes> info = infoOf(lpbmi);
    if (!info) return 0;
    std::optional<DecodedDib> dib = decodeSource(lpvBits, *info, 0);
    if (!dib) return 0;
    int top = dib->header.topDown ? YSrc : dib->header.height - YSrc - nSrcHeight;
    drawPart(*dc, QRect(XDest, YDest, nDestWidth, nDestHeight), dib->image,
             QRect(XSrc, top, nSrcWidth, nSrcHeight));
    return dib->header.height;
  });
}
