// CPercentGauge: setting and painting the percentage.
#include "install/CPercentGauge.h"

#include <cstdio>

#include "afx/CDC.h"

// Paints the bar in one pass over the whole client area, so erasing the background beforehand is
// suppressed to avoid flicker.
BEGIN_MESSAGE_MAP(CPercentGauge, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CPercentGauge::SetPercent(int n) {
  if (n < 0 || n > 100) return;
  m_nPercent = static_cast<SHORT>(n);
  Invalidate(TRUE);
  UpdateWindow();
}

BOOL CPercentGauge::OnEraseBkgnd(CDC*) { return TRUE; }

void CPercentGauge::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(rect);
  dc.Rectangle(rect);
  rect.DeflateRect(1, 1);
  dc.SetBkMode(TRANSPARENT);
  char szText[16];
  std::snprintf(szText, sizeof szText, "%d%%", m_nPercent);
  dc.DrawText(szText, -1, rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  LONG lDone = static_cast<LONG>(rect.Width()) * m_nPercent / 100;
  // Comes after the text so the digits are inverted too; 25 percent of 198 pixels inverts 49.
  dc.PatBlt(rect.left, rect.top, static_cast<int>(lDone), rect.Height(), DSTINVERT);
}
