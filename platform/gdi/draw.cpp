// Filling, framing, inverting and icons. On a measuring DC these succeed and draw nothing.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "gdi/dc_p.h"
#include "gdi/icon_p.h"
#include "gdi/object_p.h"

namespace gdi {
namespace {

// Draws solid shapes, inversions and icons through the painter of a device context looked up from
// its handle. Each entry point first checks its handles and pointers, then the painter: a context
// without one still reports success but paints nothing. Rectangles given by edges become a QRect
// of origin and size, so the right and bottom edges stay outside, and the painting ends in a few
// helpers that fill, frame or invert. Those helpers set the composition mode on the shared painter
// themselves, so the order of calls does not matter.
QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Sets the mode on each call because the painter is shared and its current mode depends on who
// drew last.
void fill(QPainter* painter, const QRect& rect, const QColor& color) {
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->fillRect(rect, color);
}

// Inverting: white under the difference mode turns each colour c into 255 - c and keeps the
// destination opaque, on images and window surfaces alike.
void invert(QPainter* painter, const QRect& rect) {
  // The mode goes back to source-over afterwards, so that later drawing which sets no mode of its
  // own does not come out inverted.
  painter->setCompositionMode(QPainter::CompositionMode_Difference);
  painter->fillRect(rect, Qt::white);
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Paints a one-pixel border inside r. A rectangle at most two pixels wide or high has no interior,
// so it is simply filled.
void frame(QPainter* painter, const QRect& r, const QColor& color) {
  if (r.width() <= 2 || r.height() <= 2) {
    fill(painter, r, color);
    return;
  }
  // QRect's right() and bottom() are the last pixels inside. The sides leave out the corners
  // already painted by the rows: for 10 by 5 at (0, 0) the rows are y = 0 and y = 4, and the sides
  // cover y = 1 to 3.
  fill(painter, QRect(r.left(), r.top(), r.width(), 1), color);
  fill(painter, QRect(r.left(), r.bottom(), r.width(), 1), color);
  fill(painter, QRect(r.left(), r.top() + 1, 1, r.height() - 2), color);
  fill(painter, QRect(r.right(), r.top() + 1, 1, r.height() - 2), color);
}

}  // namespace
}  // namespace gdi

using namespace gdi;

int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
  return guarded<int>(0, [&]() -> int {
    DeviceContext* dc = lookupDC(hdc);
    BrushObject* brush = lookupBrush(hbr);
    if (!dc || !lprc || !brush) return 0;
    // A brush with an invalid colour, or an empty rectangle, paints nothing but still counts as
    // success.
    if (dc->painter && brush->color.isValid() && !IsRectEmpty(lprc))
      fill(dc->painter, toQRect(*lprc), brush->color);
    return 1;
  });
}

int FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
  return guarded<int>(0, [&]() -> int {
    DeviceContext* dc = lookupDC(hdc);
    BrushObject* brush = lookupBrush(hbr);
    if (!dc || !lprc || !brush) return 0;
    if (dc->painter && brush->color.isValid() && !IsRectEmpty(lprc))
      frame(dc->painter, toQRect(*lprc), brush->color);
    return 1;
  });
}

BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
  return guarded<BOOL>(FALSE, [&]() -> BOOL {
    DeviceContext* dc = lookupDC(hdc);
    if (!dc) return FALSE;
    // Corners may come in any order; after the swaps width and height are not negative.
    if (nRightRect < nLeftRect) std::swap(nLeftRect, nRightRect);
    if (nBottomRect < nTopRect) std::swap(nTopRect, nBottomRect);
    if (!dc->painter) return TRUE;
    // The right and bottom edges are outside; without a pen the filled area loses them as well.
    QRect outline(nLeftRect, nTopRect, nRightRect - nLeftRect, nBottomRect - nTopRect);
    // For corners (0, 0) and (10, 10) the outline covers pixels 0 to 9. With a pen the frame takes
    // the outermost ones and the brush fills 1 to 8; without a pen the brush fills 0 to 8.
    if (!dc->penColor.isValid()) {
      if (dc->brushColor.isValid()) fill(dc->painter, outline.adjusted(0, 0, -1, -1), dc->brushColor);
      return TRUE;
    }
    if (dc->brushColor.isValid()) fill(dc->painter, outline.adjusted(1, 1, -1, -1), dc->brushColor);
    if (!outline.isEmpty()) frame(dc->painter, outline, dc->penColor);
    return TRUE;
  });
}

void InvertRect(HDC hdc, const RECT* lprc) {
  guarded<int>(0, [&] {
    DeviceContext* dc = lookupDC(hdc);
    if (dc && dc->painter && lprc && !IsRectEmpty(lprc)) invert(dc->painter, toQRect(*lprc));
    return 0;
  });
}

void DrawFocusRect(HDC hdc, const RECT* lprc) {
  guarded<int>(0, [&] {
    DeviceContext* dc = lookupDC(hdc);
    if (!dc || !dc->painter || !lprc || IsRectEmpty(lprc)) return 0;
    // Every other pixel of the frame, on a pattern fixed to the device, as a grey dotted
    // pattern brush would give.
    QRect r = toQRect(*lprc);
    // A set, because the loops below meet at the corners, and on a rectangle one pixel high or
    // wide they visit the same pixels twice. Inverting a pixel twice would bring back its old
    // colour and leave a gap.
    std::set<std::pair<int, int>> dots;
    auto dot = [&](int x, int y) {
      // The parity is taken after adding the context's offset, while the undisplaced point is
      // stored for the painter. With an offset of (1, 0), the point (0, 0) gives an odd sum and is
      // skipped.
      QPoint d = QPoint(x, y) + dc->offset();
      if (((d.x() + d.y()) & 1) == 0) dots.insert({x, y});
    };
    for (int x = r.left(); x <= r.right(); ++x) {
      dot(x, r.top());
      dot(x, r.bottom());
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
      dot(r.left(), y);
      dot(r.right(), y);
    }
    for (const auto& [x, y] : dots) invert(dc->painter, QRect(x, y, 1, 1));
    return 0;
  });
}

BOOL PatBlt(HDC hdc, int nLeft, int nTop, int nWidth, int nHeight, DWORD fdwRop) {
  return guarded<BOOL>(FALSE, [&]() -> BOOL {
    DeviceContext* dc = lookupDC(hdc);
    if (!dc) return FALSE;
    // Other raster operations are refused before the painter is looked at, so a measuring context
    // gives the same answer as a drawing one.
    if (fdwRop != PATCOPY && fdwRop != DSTINVERT && fdwRop != BLACKNESS && fdwRop != WHITENESS) return FALSE;
    // A negative width or height extends the rectangle to the left or upwards.
    int left = std::min(nLeft, nLeft + nWidth), top = std::min(nTop, nTop + nHeight);
    // With nLeft 10 and nWidth -4 the rectangle starts at 6 and is 4 wide, covering pixels 6 to 9.
    // A zero width or height succeeds without drawing.
    QRect r(left, top, std::abs(nWidth), std::abs(nHeight));
    if (!dc->painter || r.isEmpty()) return TRUE;
    switch (fdwRop) {
      case PATCOPY:
        if (dc->brushColor.isValid()) fill(dc->painter, r, dc->brushColor);
        break;
      case DSTINVERT:
        invert(dc->painter, r);
        break;
      case BLACKNESS:
        fill(dc->painter, r, Qt::black);
        break;
      case WHITENESS:
        fill(dc->painter, r, Qt::white);
        break;
    }
    return TRUE;
  });
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON hicon) {
  return guarded<BOOL>(FALSE, [&]() -> BOOL {
    DeviceContext* dc = lookupDC(hdc);
    const IconData* icon = iconData(hicon);
    if (!dc || !icon) return FALSE;
    // An icon without an image is accepted and draws nothing; only an unknown context or icon
    // handle fails.
    if (dc->painter && !icon->image.isNull()) {
      dc->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
      dc->painter->drawImage(QPoint(x, y), icon->premultiplied);
    }
    return TRUE;
  });
}
