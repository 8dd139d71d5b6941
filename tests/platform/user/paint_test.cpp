// Painting: the invalid area and its erasing, WM_PAINT inside the paint event, BeginPaint's
// rectangle, validation, scrolling the client area.
#include <gtest/gtest.h>

#include <QImage>

#include "gdi/gdi.h"
#include "tests/platform/user/user_test_support.h"
#include "tests/support/support.h"
#include "user/automation.h"

using namespace usertest;

namespace {

// Checks which area is painted, in what order and with what background. paintHook() handles
// WM_PAINT for the Recorder windows: it fills the rectangle reported by BeginPaint with g_fill and
// notes each step in g_log, where a 0 stands for the return of BeginPaint. A test invalidates an
// area, lets processMessages() or UpdateWindow() paint it, then compares the log or the pixels of
// picture(). The fixture's window is first painted red, so a test that changes g_fill can tell by
// colour which pixels a later paint has touched.
struct PaintLog {
  std::vector<UINT> order;  // WM_ERASEBKGND / WM_PAINT
  std::vector<RECT> rcPaint;
  std::vector<BOOL> fErase;
};

PaintLog g_log;
COLORREF g_fill = RGB(255, 0, 0);

// Paints the invalid area in g_fill and records what BeginPaint reported.
bool paintHook(HWND h, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
  // Noted but not handled: the hook goes on to return false, so the class brush still does the
  // erasing.
  if (msg == WM_ERASEBKGND) g_log.order.push_back(WM_ERASEBKGND);
  if (msg != WM_PAINT) return false;
  g_log.order.push_back(WM_PAINT);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  g_log.order.push_back(0);  // BeginPaint has returned
  g_log.rcPaint.push_back(ps.rcPaint);
  g_log.fErase.push_back(ps.fErase);
  HBRUSH b = CreateSolidBrush(g_fill);
  FillRect(dc, &ps.rcPaint, b);
  DeleteObject(b);
  EndPaint(h, &ps);
  *r = 0;
  // True tells the caller that the message is dealt with and that its result is in *r.
  return true;
}

class PaintTest : public testing::Test {
 protected:
  void SetUp() override {
    registerRecorder();
    clearSeen();
    g_log = {};
    g_fill = RGB(255, 0, 0);
    // Set before the window exists, so that its first paint already goes through paintHook().
    hook() = paintHook;
    w_ = CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                      nullptr);
    user::automation::processMessages();
    // Forgets the first paint, so that a test's log starts empty.
    g_log = {};
  }
  void TearDown() override {
    hook() = nullptr;
    DestroyWindow(w_);
    user::automation::processMessages();
  }
  // PNG loses nothing, so the tests can compare pixel colours exactly.
  QImage picture() {
    std::string path = testsupport::makeTempDir("paint") + "/w.png";
    EXPECT_TRUE(user::automation::captureWindow(w_, path));
    return QImage(QString::fromStdString(path));
  }
  HWND w_ = nullptr;
};

TEST_F(PaintTest, FirstShowPaintsEverythingAfterErasing) {
  // A window of its own, because the first paint of w_ is over and cleared from the log by now.
  HWND w =
      CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr, nullptr, nullptr);
  user::automation::processMessages();
  ASSERT_GE(g_log.order.size(), 3u);
  // Compares the first three steps, as more paints may follow. The erase stands between WM_PAINT
  // and 0, so it happens inside BeginPaint.
  EXPECT_EQ((std::vector<UINT>(g_log.order.begin(), g_log.order.begin() + 3)),
            (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND, 0}));
  EXPECT_EQ(g_log.rcPaint[0].right, 120);
  EXPECT_EQ(g_log.rcPaint[0].bottom, 80);
  EXPECT_FALSE(g_log.fErase[0]);  // the class brush erased it
  DestroyWindow(w);
}

TEST_F(PaintTest, InvalidateRectPaintsOnlyThatRectangle) {
  g_fill = RGB(0, 0, 255);
  RECT r{10, 20, 50, 40};
  InvalidateRect(w_, &r, FALSE);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(w_, &u, FALSE));
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.bottom, 40);
  user::automation::processMessages();
  ASSERT_EQ(g_log.rcPaint.size(), 1u);
  EXPECT_EQ(g_log.rcPaint[0].left, 10);
  EXPECT_EQ(g_log.rcPaint[0].top, 20);
  EXPECT_EQ(g_log.rcPaint[0].right, 50);
  EXPECT_EQ(g_log.rcPaint[0].bottom, 40);
  EXPECT_EQ(g_log.order, (std::vector<UINT>{WM_PAINT, 0}));  // no erase was asked
  // BeginPaint has validated the area, so nothing is left to update.
  EXPECT_FALSE(GetUpdateRect(w_, &u, FALSE));
  QImage img = picture();
  EXPECT_EQ(img.pixelColor(20, 30), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(60, 30), QColor(255, 0, 0));  // outside: the first paint stays
}

TEST_F(PaintTest, EraseComesFromBeginPaintAndUsesTheClassBrush) {
  // Replaces paintHook() with a hook that fills nothing, which leaves the erased background
  // visible.
  hook() = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg == WM_ERASEBKGND) g_log.order.push_back(WM_ERASEBKGND);
    if (msg != WM_PAINT) return false;
    g_log.order.push_back(WM_PAINT);
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);  // draws nothing: the background shows
    EndPaint(h, &ps);
    *r = 0;
    return true;
  };
  InvalidateRect(w_, nullptr, TRUE);
  UpdateWindow(w_);  // at once, not through the queue
  EXPECT_EQ(g_log.order, (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ(picture().pixelColor(100, 50), QColor(255, 255, 255));  // COLOR_WINDOW
}

TEST_F(PaintTest, ValidatedAreaIsNotPainted) {
  InvalidateRect(w_, nullptr, FALSE);
  // A null rectangle validates the whole client area, and with nothing invalid no WM_PAINT is
  // made.
  ValidateRect(w_, nullptr);
  RECT u;
  EXPECT_FALSE(GetUpdateRect(w_, &u, FALSE));
  user::automation::processMessages();
  EXPECT_TRUE(g_log.order.empty());
}

TEST_F(PaintTest, UpdatesCollectIntoOnePaint) {
  RECT a{0, 0, 10, 10}, b{100, 50, 110, 60};
  InvalidateRect(w_, &a, FALSE);
  // Asking for the erase in one of the two calls is enough for the paint they share.
  InvalidateRect(w_, &b, TRUE);
  user::automation::processMessages();
  ASSERT_EQ(g_log.rcPaint.size(), 1u);
  EXPECT_EQ(g_log.rcPaint[0].left, 0);
  // rcPaint is the rectangle around both areas, from (0, 0) to (110, 60), including the space
  // between them.
  EXPECT_EQ(g_log.rcPaint[0].right, 110);
  EXPECT_EQ(g_log.rcPaint[0].bottom, 60);
  EXPECT_EQ(g_log.order, (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND, 0}));
}

TEST_F(PaintTest, GetDcOutsidePaintMeasuresButDoesNotDraw) {
  HDC dc = GetDC(w_);
  ASSERT_TRUE(dc);
  RECT clip;
  // Outside a paint the clip box is the full client area, 200 by 100, not an update area.
  EXPECT_NE(GetClipBox(dc, &clip), ERROR);
  EXPECT_EQ(clip.right, 200);
  EXPECT_EQ(clip.bottom, 100);
  SIZE s{};
  EXPECT_TRUE(GetTextExtentPoint(dc, "Pelmora", 7, &s));
  EXPECT_GT(s.cx, 0);
  EXPECT_EQ(ReleaseDC(w_, dc), 1);
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndInvalidatesWhatIsUncovered) {
  // Left half blue, right half red.
  g_fill = RGB(0, 0, 255);
  RECT left{0, 0, 100, 100};
  InvalidateRect(w_, &left, FALSE);
  user::automation::processMessages();
  g_log = {};
  // Green from here on, so green pixels can come only from the paint after the scroll.
  g_fill = RGB(0, 255, 0);
  // Moves the content 50 pixels to the left. The strip from 150 to 200 has nothing to take its
  // place and becomes invalid.
  ScrollWindow(w_, -50, 0, nullptr, nullptr);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(w_, &u, FALSE));
  EXPECT_EQ(u.left, 150);
  EXPECT_EQ(u.right, 200);
  user::automation::processMessages();
  QImage img = picture();
  // The blue half reached to x 100 and now ends at 50, so 25 is blue and 75 already shows red.
  EXPECT_EQ(img.pixelColor(25, 50), QColor(0, 0, 255));   // was at 75
  EXPECT_EQ(img.pixelColor(75, 50), QColor(255, 0, 0));   // was at 125
  EXPECT_EQ(img.pixelColor(175, 50), QColor(0, 255, 0));  // uncovered, painted again
}

}  // namespace
