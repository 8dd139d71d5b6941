// CScrollView: scroll sizes, bars, position and the DC origin.
#include "afx/CScrollView.h"

#include <algorithm>

#include "afx/CDC.h"

// Keeps a scroll position in device pixels and makes the bars, the window contents and the DC
// origin follow it. SetScrollSizes and OnSize lead to UpdateBars, which decides which bars are
// needed and pulls the position back into range. Bar messages go through scrollBy to
// ScrollToDevicePosition, which limits the target, sets the bars and shifts the window.
// OnPrepareDC then applies the same position to drawing. The bar flags must match what the window
// shows, since maxScroll and UpdateBars both calculate from them.
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

// Scroll bar positions travel as 16-bit values (WM_HSCROLL, WM_VSCROLL). A range that fits keeps
// its device units on the bar, as the classic view has them; a longer one is mapped onto
// 0..kBarMax so the box reaches every position.
constexpr int kBarMax = 32767;

int barOf(int device, int deviceMax) {
  if (deviceMax <= kBarMax) return device;
  // The 64-bit product is needed because 100000 * 32767 exceeds an int. Adding half the divisor
  // rounds to nearest: 50000 of 100000 gives 16384, and the maximum gives exactly 32767. The early
  // return above also keeps a maximum of 0 from being a divisor.
  return static_cast<int>((static_cast<long long>(device) * kBarMax + deviceMax / 2) / deviceMax);
}

int deviceOf(int bar, int deviceMax) {
  if (deviceMax <= kBarMax) return bar;
  // The inverse of barOf, exact at both ends but coarser between: 16384 of a 100000 range comes
  // back as 50002.
  return static_cast<int>((static_cast<long long>(bar) * deviceMax + kBarMax / 2) / kBarMax);
}

}  // namespace

BOOL CScrollView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_HSCROLL | WS_VSCROLL;
  return CView::PreCreateWindow(cs);
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
  m_nMapMode = nMapMode;
  m_totalLog = sizeTotal;
  m_totalDev = sizeTotal;  // MM_TEXT: one unit is one pixel
  m_pageDev = sizePage;
  m_lineDev = sizeLine;
  // Page defaults come before line defaults, which are taken from them: a total of 1000 gives a
  // page of 100 and a line of 10, while a given page of 200 gives a line of 20.
  if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
  if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
  if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
  if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
  // Without a window the sizes are just stored; a later OnSize applies them.
  if (m_hWnd != nullptr) UpdateBars();
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const {
  nMapMode = m_nMapMode;
  sizeTotal = m_totalDev;
  sizePage = m_pageDev;
  sizeLine = m_lineDev;
}

CPoint CScrollView::maxScroll() const {
  CRect rc;
  GetClientRect(&rc);
  // A direction without a bar has a maximum of 0, which holds its position at 0. The client area
  // already excludes the bars, so a total of 1000 in a width of 300 gives 700.
  return CPoint(m_bHorzBar ? std::max(0, m_totalDev.cx - rc.Width()) : 0,
                m_bVertBar ? std::max(0, m_totalDev.cy - rc.Height()) : 0);
}

void CScrollView::UpdateBars() {
  if (m_hWnd == nullptr) return;
  if (m_bInsideUpdate) {
    // Showing or hiding a bar resized the window and the sizes changed with it: go round again.
    m_bUpdateAgain = TRUE;
    return;
  }
  m_bInsideUpdate = TRUE;
  int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
  int cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
  // The limit of three rounds ends the loop even if every change of the bars resizes the window
  // again.
  for (int round = 0; round < 3; ++round) {
    m_bUpdateAgain = FALSE;
    // The client area without any bar.
    CRect rc;
    GetClientRect(&rc);
    CSize client(rc.Width() + (m_bVertBar ? cxBar : 0), rc.Height() + (m_bHorzBar ? cyBar : 0));
    bool needH = m_totalDev.cx > client.cx;
    bool needV = m_totalDev.cy > client.cy;
    // A bar takes room from the other direction and can make the second bar necessary. With
    // 16-pixel bars, a 300 x 200 client and a 400 x 190 document, the horizontal bar leaves a
    // height of 184, so the vertical bar is needed too and the maximum position is (116, 6).
    if (needH && !needV) needV = m_totalDev.cy > client.cy - cyBar;
    if (needV && !needH) needH = m_totalDev.cx > client.cx - cxBar;
    CSize view(client.cx - (needV ? cxBar : 0), client.cy - (needH ? cyBar : 0));
    CPoint max(needH ? m_totalDev.cx - view.cx : 0, needV ? m_totalDev.cy - view.cy : 0);
    CPoint pos(std::clamp(m_ptScroll.x, 0, std::max(0, max.x)),
               std::clamp(m_ptScroll.y, 0, std::max(0, max.y)));
    if (pos != m_ptScroll) {
      CPoint old = m_ptScroll;
      m_ptScroll = pos;
      // The contents move against the position: going back from 40 to 10 shifts them by +30.
      ScrollWindow(old.x - pos.x, old.y - pos.y);
    }
    // Set before the ranges, because changing a range can show or hide a bar and re-enter through
    // OnSize; the next round adds the bar widths back according to these flags.
    m_bHorzBar = needH;
    m_bVertBar = needV;
    SetScrollRange(SB_HORZ, 0, needH ? barOf(max.x, max.x) : 0, TRUE);
    SetScrollPos(SB_HORZ, barOf(m_ptScroll.x, max.x), TRUE);
    SetScrollRange(SB_VERT, 0, needV ? barOf(max.y, max.y) : 0, TRUE);
    SetScrollPos(SB_VERT, barOf(m_ptScroll.y, max.y), TRUE);
    if (!m_bUpdateAgain) break;
  }
  m_bInsideUpdate = FALSE;
}

void CScrollView::ScrollToDevicePosition(POINT ptDev) {
  CPoint max = maxScroll();
  CPoint pos(std::clamp(ptDev.x, 0, max.x), std::clamp(ptDev.y, 0, max.y));
  // An unchanged position, such as a further step at the end of the range, causes no scrolling.
  if (pos == m_ptScroll) return;
  CPoint old = m_ptScroll;
  m_ptScroll = pos;
  if (m_hWnd == nullptr) return;
  SetScrollPos(SB_HORZ, barOf(pos.x, max.x), TRUE);
  SetScrollPos(SB_VERT, barOf(pos.y, max.y), TRUE);
  ScrollWindow(old.x - pos.x, old.y - pos.y);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  pDC->SetMapMode(m_nMapMode);
  // The negative origin puts the document point at the scroll position on the client's top-left
  // pixel: at position (30, 50), the point (30, 50) is drawn at (0, 0).
  pDC->SetViewportOrg(-m_ptScroll.x, -m_ptScroll.y);
  CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  UpdateBars();
}

void CScrollView::scrollBy(int nBar, UINT nSBCode, UINT nPos) {
  bool horz = nBar == SB_HORZ;
  int cur = horz ? m_ptScroll.x : m_ptScroll.y;
  int line = horz ? m_lineDev.cx : m_lineDev.cy;
  int page = horz ? m_pageDev.cx : m_pageDev.cy;
  CPoint max = maxScroll();
  int next = cur;
  // The horizontal codes have the same values as these vertical ones, so one switch serves both
  // bars. Steps may leave the range here; ScrollToDevicePosition limits them.
  switch (nSBCode) {
    case SB_LINEUP:
      next = cur - line;
      break;
    case SB_LINEDOWN:
      next = cur + line;
      break;
    case SB_PAGEUP:
      next = cur - page;
      break;
    case SB_PAGEDOWN:
      next = cur + page;
      break;
    case SB_TOP:
      next = 0;
      break;
    case SB_BOTTOM:
      next = horz ? max.x : max.y;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // nPos is in bar units and has to be converted back with the same maximum that barOf used.
      next = deviceOf(static_cast<int>(nPos), horz ? max.x : max.y);
      break;
    default:
      return;
  }
  CPoint pt = m_ptScroll;
  (horz ? pt.x : pt.y) = next;
  ScrollToDevicePosition(pt);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // A non-null pointer means a scroll bar control sent the message; the view's own bar comes with
  // null.
  if (pScrollBar != nullptr) return CView::OnHScroll(nSBCode, nPos, pScrollBar);
  scrollBy(SB_HORZ, nSBCode, nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar != nullptr) return CView::OnVScroll(nSBCode, nPos, pScrollBar);
  scrollBy(SB_VERT, nSBCode, nPos);
}
