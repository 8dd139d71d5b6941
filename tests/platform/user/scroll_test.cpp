// Scroll bars of windows: ranges show and hide them and change the client area; the user's
// actions arrive as WM_VSCROLL / WM_HSCROLL, and the thumb stays where the program puts it.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "tests/platform/user/user_test_support.h"
#include "user/automation.h"
#include "user/user_p.h"

using namespace usertest;
namespace ua = user::automation;

namespace {

// Checks the scroll bars that belong to a window from both sides: the program's calls, such as
// SetScrollRange and SetScrollPos, and the user's actions, played on the real QScrollBar found by
// bar(). The actions come back as WM_VSCROLL in the log of the Recorder window. That window never
// answers them with SetScrollPos, so a thumb that moved by itself would show.
class ScrollTest : public testing::Test {
 protected:
  void SetUp() override {
    registerRecorder();
    hook() = nullptr;
    w_ = CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 300, 200,
                      nullptr, nullptr, nullptr, nullptr);
    ua::processMessages();
    clearSeen();
  }
  void TearDown() override { DestroyWindow(w_); }
  QScrollBar* bar(Qt::Orientation o) {
    for (auto* b : user::widgetOf(w_)->findChildren<QScrollBar*>()) {
      if (b->orientation() == o) return b;
    }
    return nullptr;
  }
  HWND w_ = nullptr;
};

TEST_F(ScrollTest, EmptyRangeHidesTheBarAndTheClientAreaGrows) {
  RECT before;
  GetClientRect(w_, &before);
  EXPECT_LT(before.right, 300);  // both bars shown at first
  SetScrollRange(w_, SB_VERT, 0, 0, TRUE);
  RECT after;
  GetClientRect(w_, &after);
  EXPECT_EQ(after.right, 300);
  // The height stays the same because the horizontal bar is still shown.
  EXPECT_EQ(after.bottom, before.bottom);
  // Hiding the bar also clears its style bit.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(w_, GWL_STYLE)) & WS_VSCROLL, 0u);
  bool sized = false;
  for (const Seen& s : seen()) {
    // The last WM_SIZE in the log decides; its low word is the new client width.
    if (s.msg == WM_SIZE) sized = LOWORD(s.lParam) == 300;
  }
  EXPECT_TRUE(sized);
  SetScrollRange(w_, SB_VERT, 0, 500, TRUE);
  GetClientRect(w_, &after);
  EXPECT_EQ(after.right, before.right);
  int lo = -1, hi = -1;
  GetScrollRange(w_, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 500);
}

TEST_F(ScrollTest, PositionIsKeptInsideTheRange) {
  SetScrollRange(w_, SB_HORZ, 0, 100, FALSE);
  // SetScrollPos returns the position before the call.
  EXPECT_EQ(SetScrollPos(w_, SB_HORZ, 40, TRUE), 0);
  EXPECT_EQ(GetScrollPos(w_, SB_HORZ), 40);
  SetScrollPos(w_, SB_HORZ, 400, TRUE);
  // 400 lies beyond the range and is cut to its upper end.
  EXPECT_EQ(GetScrollPos(w_, SB_HORZ), 100);
}

TEST_F(ScrollTest, BarActionsSendScrollMessagesAndTheThumbWaitsForTheProgram) {
  SetScrollRange(w_, SB_VERT, 0, 100, FALSE);
  SetScrollPos(w_, SB_VERT, 10, TRUE);
  QScrollBar* v = bar(Qt::Vertical);
  ASSERT_TRUE(v);
  v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  v->triggerAction(QAbstractSlider::SliderPageStepSub);
  std::vector<UINT> codes;
  for (const Seen& s : seen()) {
    if (s.msg == WM_VSCROLL) codes.push_back(static_cast<UINT>(s.wParam));
  }
  // Each finished action is closed by its own SB_ENDSCROLL.
  EXPECT_EQ(codes, (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL}));
  EXPECT_EQ(GetScrollPos(w_, SB_VERT), 10);
  // The Qt bar too is back at 10, although both actions would have moved it.
  EXPECT_EQ(v->value(), 10);
}

TEST_F(ScrollTest, ThumbDragTracksThenReportsItsPosition) {
  SetScrollRange(w_, SB_VERT, 0, 100, FALSE);
  QScrollBar* v = bar(Qt::Vertical);
  // Stands for the mouse holding the thumb; the drag ends when the slider is let go.
  v->setSliderDown(true);
  v->setSliderPosition(60);
  v->setSliderDown(false);
  std::vector<std::pair<UINT, int>> got;
  for (const Seen& s : seen()) {
    if (s.msg == WM_VSCROLL)
      got.emplace_back(static_cast<UINT>(s.wParam), static_cast<SHORT>(LOWORD(s.lParam)));
  }
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[0], (std::pair<UINT, int>{SB_THUMBTRACK, 60}));
  // Counted from the end, since the number of SB_THUMBTRACK messages before it is not fixed.
  EXPECT_EQ(got[got.size() - 2], (std::pair<UINT, int>{SB_THUMBPOSITION, 60}));
  EXPECT_EQ(got.back().first, SB_ENDSCROLL);
}

}  // namespace
