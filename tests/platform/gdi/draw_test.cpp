// Filling, framing, inverting, focus rectangles, the percentage bar's drawing and icons.
#include "gdi/icon_p.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// GetStockObject returns a generic handle, hence the cast. Stock objects belong to the system, so
// the tests don't delete them.
HBRUSH stockBrush(int index) { return static_cast<HBRUSH>(GetStockObject(index)); }

TEST(Fill, FillRectCoversLeftTopButNotRightBottom) {
  Canvas canvas;
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT r{10, 20, 30, 25};
  // Columns 10 to 29 and rows 20 to 24 are painted, which gives the ink box 20 by 5. Column 30 and
  // row 25 stay white.
  EXPECT_NE(FillRect(canvas.dc(), &r, red), 0);
  EXPECT_EQ(canvas.ink(), QRect(10, 20, 20, 5));
  EXPECT_EQ(canvas.pixel(10, 20), 0xFF0000u);
  DeleteObject(red);
}

TEST(Fill, EmptyAndNullBrushDrawNothing) {
  Canvas canvas;
  // The first rectangle has left equal to right, so it covers no columns although it spans 20
  // rows. The second has a real area, so only the null brush can keep it blank.
  RECT empty{10, 10, 10, 30}, r{0, 0, 50, 50};
  FillRect(canvas.dc(), &empty, stockBrush(BLACK_BRUSH));
  FillRect(canvas.dc(), &r, stockBrush(NULL_BRUSH));
  EXPECT_TRUE(canvas.ink().isEmpty());
}

TEST(Frame, FrameRectIsOnePixelInside) {
  Canvas canvas;
  RECT r{10, 10, 20, 16};
  FrameRect(canvas.dc(), &r, stockBrush(BLACK_BRUSH));
  EXPECT_EQ(canvas.ink(), QRect(10, 10, 10, 6));
  EXPECT_EQ(canvas.pixel(10, 10), kBlack);
  // The far corner is (19, 15), not (20, 16), because the frame stays inside the exclusive edges.
  // White at (11, 11) shows that it is only one pixel thick.
  EXPECT_EQ(canvas.pixel(19, 15), kBlack);
  EXPECT_EQ(canvas.pixel(11, 11), kWhite);
}

TEST(Frame, RectangleUsesThePenAndBrush) {
  Canvas canvas;
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(canvas.dc(), blue);
  // No pen is selected here, so the black edge comes from the pen the canvas starts with, while
  // the selected brush fills the inside.
  Rectangle(canvas.dc(), 10, 10, 20, 20);
  EXPECT_EQ(canvas.ink(), QRect(10, 10, 10, 10));
  EXPECT_EQ(canvas.pixel(10, 15), kBlack);
  EXPECT_EQ(canvas.pixel(19, 19), kBlack);
  EXPECT_EQ(canvas.pixel(15, 15), 0x0000FFu);
  DeleteObject(blue);
}

TEST(Frame, RectangleWithoutPenFillsOnePixelLess) {
  Canvas canvas;
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  // Without an outline the fill stops one pixel earlier on the right and bottom: columns and rows
  // 10 to 18, so 9 by 9 instead of 10 by 10.
  Rectangle(canvas.dc(), 10, 10, 20, 20);
  EXPECT_EQ(canvas.ink(), QRect(10, 10, 9, 9));
}

TEST(Invert, DstInvertAndInvertRectFlipEveryChannel) {
  Canvas canvas(40, 20);
  HBRUSH colour = CreateSolidBrush(RGB(10, 200, 30));
  RECT all{0, 0, 40, 20};
  FillRect(canvas.dc(), &all, colour);
  EXPECT_TRUE(PatBlt(canvas.dc(), 0, 0, 10, 20, DSTINVERT));
  // This starts at column 20, so columns 10 to 19 lie between the two inverted strips and must
  // keep the original colour.
  RECT second{20, 0, 30, 20};
  InvertRect(canvas.dc(), &second);
  // Each channel becomes 255 minus itself: 10 gives 245, 200 gives 55 and 30 gives 225. The mask
  // drops the alpha that qRgb sets, which pixel() leaves out.
  EXPECT_EQ(canvas.pixel(5, 5), qRgb(245, 55, 225) & 0xFFFFFF);
  EXPECT_EQ(canvas.pixel(25, 5), qRgb(245, 55, 225) & 0xFFFFFF);
  EXPECT_EQ(canvas.pixel(15, 5), qRgb(10, 200, 30) & 0xFFFFFF);
  EXPECT_EQ(canvas.image().pixel(5, 5) >> 24, 0xFFu);  // still opaque
  DeleteObject(colour);
}

TEST(Invert, PatBltNegativeSizesAndOtherOperations) {
  Canvas canvas;
  // A negative size extends left and up from the start point, so x 20 with width -10 covers
  // columns 10 to 19, and y 20 with height -5 covers rows 15 to 19.
  PatBlt(canvas.dc(), 20, 20, -10, -5, BLACKNESS);
  EXPECT_EQ(canvas.ink(), QRect(10, 15, 10, 5));
  Canvas copy;
  SelectObject(copy.dc(), GetStockObject(GRAY_BRUSH));
  PatBlt(copy.dc(), 0, 0, 3, 3, PATCOPY);
  EXPECT_EQ(copy.pixel(2, 2), 0x808080u);
  EXPECT_FALSE(PatBlt(copy.dc(), 0, 0, 3, 3, 0x00660046));  // SRCINVERT needs a source
}

TEST(Invert, PercentBarShowsTheDoneFractionInverted) {
  // The installer's gauge: a framed white box with the part done inverted to black.
  Canvas canvas(102, 20);
  Rectangle(canvas.dc(), 0, 0, 102, 20);
  RECT inner{1, 1, 101, 19};
  // The inner width is 100, so 100 * 42 / 100 gives 42 columns, 1 to 42, and column 43 is the
  // first one left white. Multiplying first matters, since 42 / 100 alone is 0 in integers.
  int done = (inner.right - inner.left) * 42 / 100;
  PatBlt(canvas.dc(), inner.left, inner.top, done, inner.bottom - inner.top, DSTINVERT);
  EXPECT_EQ(canvas.pixel(1, 10), kBlack);
  EXPECT_EQ(canvas.pixel(42, 10), kBlack);
  EXPECT_EQ(canvas.pixel(43, 10), kWhite);
  EXPECT_EQ(canvas.pixel(101, 10), kBlack);  // the frame
}

TEST(Focus, FocusRectIsDottedAndUndoesItself) {
  Canvas canvas(40, 40);
  RECT r{5, 5, 25, 15};
  DrawFocusRect(canvas.dc(), &r);
  QImage once = canvas.image().copy();
  // A dot is black where x + y is even: (5, 5) on the top edge and (24, 6) on the right edge. The
  // pattern therefore follows the pixel position, not the distance from the corner.
  for (int x = 5; x < 25; ++x) EXPECT_EQ(once.pixel(x, 5) & 0xFFFFFF, x % 2 ? kBlack : kWhite) << x;
  for (int y = 5; y < 15; ++y) EXPECT_EQ(once.pixel(24, y) & 0xFFFFFF, y % 2 ? kWhite : kBlack) << y;
  EXPECT_EQ(once.pixel(10, 10) & 0xFFFFFF, kWhite);
  EXPECT_EQ(QRect(5, 5, 20, 10), Canvas::inkOf(once));

  Canvas twice(40, 40);
  DrawFocusRect(twice.dc(), &r);
  // The dots are inverted rather than painted, so the same call again restores the pixels. Moving
  // a focus rectangle relies on this.
  DrawFocusRect(twice.dc(), &r);
  EXPECT_TRUE(twice.ink().isEmpty());
}

TEST(Icons, DrawIconBlendsAtItsOwnSize) {
  QImage picture(32, 32, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  // Only the diagonal is opaque. It stretches the ink box to the full 32 by 32, while its
  // transparent neighbours, such as (41, 20) on the canvas, must leave the background alone.
  for (int i = 0; i < 32; ++i) picture.setPixel(i, i, qRgba(0, 0, 255, 255));
  HICON icon = gdi::makeIcon(picture);
  Canvas canvas(100, 100);
  EXPECT_TRUE(DrawIcon(canvas.dc(), 40, 20, icon));
  EXPECT_EQ(canvas.ink(), QRect(40, 20, 32, 32));
  EXPECT_EQ(canvas.pixel(40, 20), 0x0000FFu);
  EXPECT_EQ(canvas.pixel(41, 20), kWhite);
  gdi::destroyIcon(icon);
}

TEST(Icons, NoIconIsRefused) {
  Canvas canvas;
  EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, nullptr));
  // A handle that is not null but was never made by makeIcon must be refused as well, not followed
  // as a pointer.
  EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, reinterpret_cast<HICON>(1)));
}

TEST(MeasuringDC, DrawsNothingAndSucceeds) {
  // A measuring DC has no painter behind it, yet drawing calls report success, so code that draws
  // can run on it unchanged.
  HDC dc = gdi::createMeasureDC(QSize(50, 50));
  RECT r{0, 0, 10, 10};
  EXPECT_NE(FillRect(dc, &r, stockBrush(BLACK_BRUSH)), 0);
  EXPECT_TRUE(Rectangle(dc, 0, 0, 5, 5));
  EXPECT_TRUE(TextOut(dc, 0, 0, "x", 1));
  EXPECT_EQ(gdi::painterOf(dc), nullptr);
  gdi::releaseDC(dc);
}

}  // namespace
