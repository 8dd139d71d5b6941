// CScrollView: scroll sizes, bars, the position kept in range, scrolling messages and the DC
// origin that OnPrepareDC sets.
#include "afx/CScrollView.h"

#include <gtest/gtest.h>

#include "tests/platform/afx/afxwin_support.h"

using namespace afxtest;

namespace {

// Puts a bare scroll view into a real frame window and checks how its scroll position is clamped,
// shown on the bars and turned into the origin of a DC. The fixture builds the frame, which
// creates the view from its run-time class, and destroys both after each test. Each test first
// calls SetScrollSizes, since the range, page and line steps come from there, and then moves the
// view directly or by scroll messages.
class CPlainScrollView : public CScrollView {
  DECLARE_DYNCREATE(CPlainScrollView)
};
IMPLEMENT_DYNCREATE(CPlainScrollView, CScrollView)

class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerResources();
    frame = new CFrameWnd;
    CCreateContext context;
    // The frame creates its view from this class, so the test never constructs one itself and has
    // to look it up by its pane ID afterwards.
    context.m_pNewViewClass = RUNTIME_CLASS(CPlainScrollView);
    ASSERT_TRUE(frame->Create(nullptr, "Scroll", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr,
                              0, &context));
    frame->ShowWindow(SW_SHOWNORMAL);
    view = static_cast<CPlainScrollView*>(
        CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST))));
    ASSERT_NE(view, nullptr);
    pump();
  }
  void TearDown() override {
    frame->DestroyWindow();  // deletes the frame and its view
    pump();
  }
  CSize client() const {
    CRect rc;
    view->GetClientRect(&rc);
    return rc.Size();
  }
  // Converts a device point through a DC that OnPrepareDC has set up, as drawing code would see
  // it. The point is a copy that DPtoLP changes in place.
  CPoint logicalOf(POINT device) {
    CClientDC dc(view);
    view->OnPrepareDC(&dc);
    dc.DPtoLP(&device);
    return device;
  }
  CFrameWnd* frame = nullptr;
  CPlainScrollView* view = nullptr;
};

TEST_F(ScrollTest, ThePositionMovesTheOriginOfThePreparedDC) {
  view->SetScrollSizes(MM_TEXT, CSize(1000, 800), client(), CSize(10, 20));
  EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 0));
  view->ScrollToDevicePosition(CPoint(50, 60));
  EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(50, 60));
  EXPECT_EQ(logicalOf(CPoint(0, 0)), CPoint(50, 60));
  // The scroll position is added to the device point: (5,7) + (50,60) gives (55,67).
  EXPECT_EQ(logicalOf(CPoint(5, 7)), CPoint(55, 67));
  CClientDC dc(view);
  view->OnPrepareDC(&dc);
  CRect r(50, 60, 70, 90);
  // The way back subtracts the position: left 50 - 50 = 0, top 60 - 60 = 0, right 70 - 50 = 20,
  // bottom 90 - 60 = 30.
  dc.LPtoDP(&r);
  EXPECT_EQ(r, CRect(0, 0, 20, 30));
}

TEST_F(ScrollTest, ThePositionStaysInsideTheScrollRange) {
  view->SetScrollSizes(MM_TEXT, CSize(1000, 800), client(), CSize(10, 20));
  CSize c = client();
  struct Case {
    CPoint asked, got;
  };
  // The furthest position is the document size less the client size, and each axis is clamped by
  // itself: in the last case x stays 12 while y is cut back.
  for (Case k : {Case{CPoint(5000, 5000), CPoint(1000 - c.cx, 800 - c.cy)},
                 Case{CPoint(-5, -9), CPoint(0, 0)}, Case{CPoint(12, 5000), CPoint(12, 800 - c.cy)}}) {
    view->ScrollToDevicePosition(k.asked);
    EXPECT_EQ(view->GetDeviceScrollPosition(), k.got);
  }
  // A document that becomes smaller than the window scrolls back to its start; no bar remains.
  view->ScrollToDevicePosition(CPoint(100, 100));
  view->SetScrollSizes(MM_TEXT, CSize(50, 40));
  EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 0));
  int lo = -1, hi = -1;
  view->GetScrollRange(SB_VERT, &lo, &hi);
  // Equal ends mean an empty range, which is how a bar with nothing to scroll reads.
  EXPECT_EQ(lo, hi);
}

TEST_F(ScrollTest, ScrollBarMessagesMoveByLinePageOrToThePosition) {
  view->SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 150), CSize(10, 20));
  struct Case {
    UINT bar, code, pos;
    CPoint expected;
  };
  int maxY = 800 - client().cy;
  // The cases run on one view, so each starts where the one before ended and their order matters.
  // Down the y axis: a line gives 20, a page of 150 gives 170, a line up gives 150, the thumb sets
  // 77. SB_TOP has the same value as SB_LEFT, so on the horizontal bar it goes to x = 0.
  for (Case k :
       {Case{WM_VSCROLL, SB_LINEDOWN, 0, CPoint(0, 20)}, Case{WM_VSCROLL, SB_PAGEDOWN, 0, CPoint(0, 170)},
        Case{WM_HSCROLL, SB_LINERIGHT, 0, CPoint(10, 170)}, Case{WM_VSCROLL, SB_LINEUP, 0, CPoint(10, 150)},
        Case{WM_VSCROLL, SB_THUMBPOSITION, 77, CPoint(10, 77)},
        Case{WM_VSCROLL, SB_BOTTOM, 0, CPoint(10, maxY)}, Case{WM_HSCROLL, SB_TOP, 0, CPoint(0, maxY)}}) {
    SCOPED_TRACE(k.code);
    // The code travels alone in wParam and the thumb position in the low word of lParam.
    view->SendMessage(k.bar, k.code, MAKELPARAM(static_cast<WORD>(k.pos), 0));
    EXPECT_EQ(view->GetDeviceScrollPosition(), k.expected);
    EXPECT_EQ(view->GetScrollPos(SB_VERT), k.expected.y);
  }
}

// A folder of 32,767 items is millions of pixels tall, beyond the 16 bits a scroll position
// carries: the bar's range is mapped onto 0..32767, so dragging the box reaches every row.
TEST_F(ScrollTest, TheBoxReachesEveryPositionOfAVeryTallDocument) {
  view->SetScrollSizes(MM_TEXT, CSize(100, 32767 * 74), client(), CSize(10, 74));
  // The document is 32767 * 74 = 2,424,758 pixels tall, far more than a 16-bit position can name.
  const int maxY = 32767 * 74 - client().cy;
  int lo = -1, hi = -1;
  view->GetScrollRange(SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 32767);
  struct Case {
    const char* name;
    UINT code, pos;
    int expected;
  };
  // Half way is 16384 * maxY / 32767, where adding 16383 first rounds to the nearest pixel. The LL
  // suffix is needed because the product is in the tens of billions and overflows 32 bits.
  for (Case k :
       {Case{"dragged to the end", SB_THUMBTRACK, 32767, maxY},
        Case{"dropped half way", SB_THUMBPOSITION, 16384, static_cast<int>((16384LL * maxY + 16383) / 32767)},
        Case{"dragged to the start", SB_THUMBTRACK, 0, 0}}) {
    view->SendMessage(WM_VSCROLL, k.code, MAKELPARAM(static_cast<WORD>(k.pos), 0));
    EXPECT_EQ(view->GetDeviceScrollPosition().y, k.expected) << k.name;
    // Mapping the pixel position back to the bar must return the value that was dragged to, or the
    // box would jump under the mouse.
    EXPECT_EQ(view->GetScrollPos(SB_VERT), static_cast<int>(k.pos)) << k.name;
  }
  view->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(view->GetDeviceScrollPosition().y, maxY);
  EXPECT_EQ(view->GetScrollPos(SB_VERT), 32767);
}

}  // namespace
