// CScrollView: a view over a document larger than its window, with scroll bars. The scroll
// position moves the DC's origin in OnPrepareDC, so OnDraw draws in document coordinates.
#pragma once

#include "afx/CView.h"

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
 public:
  static const SIZE sizeDefault;

  // Mapping mode (MM_TEXT), the document's size, and how far a click in a bar's page area and on
  // an arrow scrolls; a zero page size means a tenth of the total, a zero line size a tenth of
  // the page. The bars appear only where the document is larger than the window, and the
  // position stays inside the new range.
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                      const SIZE& sizeLine = sizeDefault);

  // The document point at the window's top-left corner (the same in device units for MM_TEXT).
  CPoint GetScrollPosition() const { return m_ptScroll; }
  CPoint GetDeviceScrollPosition() const { return m_ptScroll; }
  // Scrolls so that pt is at the top-left corner, kept inside the scroll range.
  void ScrollToPosition(POINT pt) { ScrollToDevicePosition(pt); }
  void ScrollToDevicePosition(POINT ptDev);
  CSize GetTotalSize() const { return m_totalLog; }
  void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;

  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

 protected:
  CScrollView() = default;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Shows or hides the bars for the current sizes and keeps the position in range.
  void UpdateBars();

  void OnSize(UINT nType, int cx, int cy);
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

  int m_nMapMode = MM_TEXT;
  CSize m_totalLog;
  CSize m_totalDev;
  CSize m_pageDev;
  CSize m_lineDev;
  CPoint m_ptScroll;

  DECLARE_MESSAGE_MAP()

 private:
  CPoint maxScroll() const;
  void scrollBy(int nBar, UINT nSBCode, UINT nPos);
  BOOL m_bHorzBar = FALSE;
  BOOL m_bVertBar = FALSE;
  BOOL m_bInsideUpdate = FALSE;
  BOOL m_bUpdateAgain = FALSE;
};
