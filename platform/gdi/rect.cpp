// Rectangle and point helpers. A rectangle holds the points with left <= x < right and
// top <= y < bottom, so one with right <= left or bottom <= top is empty.
#include <algorithm>

#include "gdi/gdi.h"

// Half-open rectangle arithmetic on plain RECT values, with no state between calls. IsRectEmpty is
// the shared test: IntersectRect and UnionRect use it to sort out empty input, and IntersectRect
// uses it again on its own result. It counts a null pointer as empty. A null destination leaves
// nothing written.
BOOL IsRectEmpty(const RECT* lprc) { return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top; }

void SetRect(LPRECT lprc, int nLeft, int nTop, int nRight, int nBottom) {
  if (lprc) *lprc = RECT{nLeft, nTop, nRight, nBottom};
}

void SetRectEmpty(LPRECT lprc) { SetRect(lprc, 0, 0, 0, 0); }

void CopyRect(LPRECT lprcDst, const RECT* lprcSrc) {
  if (lprcDst && lprcSrc) *lprcDst = *lprcSrc;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (!lprcDst) return FALSE;
  if (!lprcSrc1 || !lprcSrc2 || IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2)) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  // Built apart from the destination, which may be one of the sources. Rectangles that merely
  // touch give nothing: {0,0,10,10} and {10,0,20,10} yield left 10 and right 10, which is empty.
  RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
         std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  *lprcDst = r;
  return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
  bool empty1 = IsRectEmpty(lprcSrc1), empty2 = IsRectEmpty(lprcSrc2);
  if (empty1 && empty2) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  // An empty rectangle must not stretch the union: {50,50,50,50} joined with {0,0,10,10} stays
  // {0,0,10,10}.
  if (empty1 || empty2) {
    *lprcDst = empty1 ? *lprcSrc2 : *lprcSrc1;
    return TRUE;
  }
  *lprcDst = RECT{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                  std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
  return TRUE;
}

BOOL PtInRect(const RECT* lprc, POINT pt) {
  return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

void OffsetRect(LPRECT lprc, int x, int y) {
  if (!lprc) return;
  lprc->left += x;
  lprc->right += x;
  lprc->top += y;
  lprc->bottom += y;
}

void InflateRect(LPRECT lprc, int xAmt, int yAmt) {
  if (!lprc) return;
  // Both sides move, so the width changes by twice xAmt. Negative amounts shrink and may cross the
  // edges: {0,0,10,10} by -6 becomes {6,6,4,4}, which counts as empty.
  lprc->left -= xAmt;
  lprc->right += xAmt;
  lprc->top -= yAmt;
  lprc->bottom += yAmt;
}

BOOL EqualRect(const RECT* lprc1, const RECT* lprc2) {
  // Compares coordinates, so two empty rectangles at different places are unequal, as are two null
  // pointers.
  return lprc1 && lprc2 && lprc1->left == lprc2->left && lprc1->top == lprc2->top &&
         lprc1->right == lprc2->right && lprc1->bottom == lprc2->bottom;
}
