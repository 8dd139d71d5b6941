// Device contexts: mapping with scroll origins, clip boxes, selected objects and handle checks.
#include "gdi/object_p.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// Checks device contexts without a window: measuring DCs have just a size and serve for mapping,
// selection and state, while tests that look at pixels draw on a Canvas. Reading a Canvas releases
// its DC, so drawing and DC queries come before the first look at the image. Objects that a test
// creates are its own to delete, and stock objects stand in for them in the DC before that.
TEST(Mapping, ScrollOriginMovesLogicalCoordinates) {
  // A view scrolled to (100, 50) sets the viewport origin to minus the scroll position.
  HDC dc = gdi::createMeasureDC(QSize(300, 200));
  // Starts off at values other than zero, so that the zeros below prove the call wrote the old
  // origin.
  POINT old{1, 1};
  ASSERT_TRUE(SetViewportOrgEx(dc, -100, -50, &old));
  EXPECT_EQ(old.x, 0);
  EXPECT_EQ(old.y, 0);
  POINT pts[2] = {{0, 0}, {10, 20}};
  ASSERT_TRUE(DPtoLP(dc, pts, 2));
  EXPECT_EQ(pts[0].x, 100);
  EXPECT_EQ(pts[0].y, 50);
  EXPECT_EQ(pts[1].x, 110);
  EXPECT_EQ(pts[1].y, 70);
  // Converts the array back in place: logical (110, 70) returns to device (10, 20).
  ASSERT_TRUE(LPtoDP(dc, pts, 2));
  EXPECT_EQ(pts[1].x, 10);
  EXPECT_EQ(pts[1].y, 20);
  // The window origin counts the other way: device = logical - window origin + viewport origin.
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SetWindowOrgEx(dc, 30, 40, nullptr);
  POINT p{30, 40};
  LPtoDP(dc, &p, 1);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  gdi::releaseDC(dc);
}

TEST(Mapping, DrawingFollowsTheOrigin) {
  Canvas canvas(200, 100);
  SetViewportOrgEx(canvas.dc(), -100, -50, nullptr);
  RECT r{100, 50, 110, 60};  // logical: the top-left corner of the window
  FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.ink(), QRect(0, 0, 10, 10));
}

TEST(ClipBox, IsTheInvalidAreaInLogicalCoordinates) {
  QRegion invalid = QRegion(20, 20, 30, 30) | QRegion(60, 60, 10, 10);
  Canvas canvas(200, 100, invalid);
  SetViewportOrgEx(canvas.dc(), -100, -50, nullptr);
  RECT box;
  // Two separate rectangles make the region complex. Their bounding box runs from (20, 20) to (70,
  // 70) on the device, and the origin adds 100 and 50.
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 120);
  EXPECT_EQ(box.top, 70);
  EXPECT_EQ(box.right, 170);
  EXPECT_EQ(box.bottom, 120);
  // Drawing outside the invalid area leaves the image alone.
  RECT all{0, 0, 1000, 1000};
  FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.ink(), QRect(20, 20, 50, 50));
  // Inside the bounding box but in neither rectangle, which end at 49 and begin at 60. Clipping to
  // the box alone would paint it.
  EXPECT_EQ(canvas.pixel(55, 55), kWhite);
}

TEST(ClipBox, WholeDeviceWithoutClip) {
  HDC dc = gdi::createMeasureDC(QSize(300, 200));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  RECT whole{0, 0, 300, 200};
  EXPECT_TRUE(EqualRect(&box, &whole));
  gdi::releaseDC(dc);
}

TEST(Objects, SelectObjectReturnsWhatItReplaces) {
  HDC dc = gdi::createMeasureDC(QSize(10, 10));
  HFONT font = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  // A negative height asks for the character height without internal leading, so -20 gives 20
  // pixels.
  EXPECT_EQ(gdi::fontOf(dc).pixelSize(), 20);
  EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), static_cast<HGDIOBJ>(font));
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), static_cast<HGDIOBJ>(brush));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(brush));
  gdi::releaseDC(dc);
}

TEST(Objects, StaleAndForeignHandlesAreRefused) {
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  EXPECT_EQ(gdi::brushColorOf(brush), QColor(9, 9, 9));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  int notAnObject = 0;
  EXPECT_FALSE(DeleteObject(&notAnObject));
  HDC dc = gdi::createMeasureDC(QSize(10, 10));
  // A stale handle is refused by selecting and filling as well as by deleting, and a released DC
  // is refused in the same way.
  EXPECT_EQ(SelectObject(dc, brush), nullptr);
  RECT r{0, 0, 5, 5};
  EXPECT_EQ(FillRect(dc, &r, brush), 0);
  EXPECT_TRUE(gdi::releaseDC(dc));
  EXPECT_FALSE(gdi::releaseDC(dc));
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
}

TEST(Objects, DeletingASelectedFontLeavesTheDcWorking) {
  HDC dc = gdi::createMeasureDC(QSize(10, 10));
  HFONT font = CreateFont(-30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(dc, font);
  DeleteObject(font);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  // The height asked for is still in force, so the DC has not fallen back to another font.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 30);
  gdi::releaseDC(dc);
}

TEST(Objects, StockObjectsStay) {
  HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  // Deleting a stock object reports success and leaves it usable, as the colour read next shows.
  EXPECT_TRUE(DeleteObject(black));
  EXPECT_EQ(gdi::brushColorOf(static_cast<HBRUSH>(black)), QColor(Qt::black));
  EXPECT_FALSE(gdi::brushColorOf(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))).isValid());
  // Indexes without a stock object give null, both in a gap and below the range.
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(State, ModesAndColoursReturnThePreviousValue) {
  HDC dc = gdi::createMeasureDC(QSize(10, 10));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(gdi::bkModeOf(dc), TRANSPARENT);
  // An unknown mode is refused with 0, which is none of the valid modes.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(gdi::textColorOf(dc), QColor(1, 2, 3));
  EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), RGB(255, 255, 255));
  EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
  EXPECT_EQ(SetMapMode(dc, 8), 0);
  gdi::releaseDC(dc);
}

TEST(State, DeviceCaps) {
  Canvas canvas(320, 240);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), HORZRES), 320);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), VERTRES), 240);
  int dpi = GetDeviceCaps(canvas.dc(), LOGPIXELSY);
  EXPECT_GT(dpi, 0);
  // Reading the image ends the DC, so this stands after the capability queries.
  EXPECT_EQ(dpi, canvas.image().logicalDpiY());
}

TEST(PainterDC, RestoresTheCallersPainter) {
  QImage image(50, 50, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(10, 10);
  painter.setPen(Qt::red);
  // The region is in the painter's coordinates: its translation by 10 puts the clip on pixels 10
  // to 29. The viewport origin of 5 moves the fill's start to 15, so 15 to 29 turn black and 14
  // and 30 stay white.
  HDC dc = gdi::createDC(&painter, QRegion(0, 0, 20, 20));
  SetViewportOrgEx(dc, 5, 5, nullptr);
  RECT r{0, 0, 100, 100};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  gdi::releaseDC(dc);
  EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
  EXPECT_FALSE(painter.hasClipping());
  EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(10, 10));
  // The image is read only after the painter has let go of it.
  painter.end();
  // Clipped to the caller's 20 by 20 area at its translation, drawn from the DC's origin.
  EXPECT_EQ(image.pixel(15, 15) & 0xFFFFFF, 0u);
  EXPECT_EQ(image.pixel(29, 29) & 0xFFFFFF, 0u);
  EXPECT_EQ(image.pixel(30, 30) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(14, 14) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
