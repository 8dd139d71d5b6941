// CRect: a RECT with the framework's helpers. Right and bottom lie outside the rectangle.
#pragma once

#include "afx/CPoint.h"
#include "afx/CSize.h"
#include "kernel/types.h"

// A rectangle value type that adds measuring, hit testing, moving and resizing to RECT without
// adding data. The edges are stored as given and never put in order, so swapped edges give a
// negative width or height and count as empty. The moving operators all lead to OffsetRect, the
// comparisons to EqualRect and assignment from a RECT to CopyRect.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& srcRect) : RECT(srcRect) {}
  // The pointer is dereferenced at once and must not be null.
  CRect(const RECT* lpSrcRect) : RECT(*lpSrcRect) {}
  CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // Refers to left and top in place, so writing to the result moves that corner. This relies on
  // left and top, like right and bottom, being adjacent and on CPoint having the layout of POINT.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division drops the fraction towards zero: edges 0 and 5 give 2, edges -3 and 0 give
  // -1.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  operator LPRECT() { return this; }
  operator const RECT*() const { return this; }

  // Weaker than IsRectNull: (5, 5, 5, 9) has no width and is empty, but not null.
  BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  BOOL PtInRect(POINT point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }
  void SetRect(int x1, int y1, int x2, int y2) { left = x1, top = y1, right = x2, bottom = y2; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  // The cast selects RECT's own assignment. Assigning to *this as a CRect would call operator=,
  // which calls CopyRect again without end.
  void CopyRect(const RECT* lpSrcRect) { *static_cast<RECT*>(this) = *lpSrcRect; }
  BOOL EqualRect(const RECT* r) const {
    return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
  }
  // Each side moves outwards, so the width grows by 2x and the height by 2y: (10, 10, 20, 20)
  // inflated by 2, 2 becomes (8, 8, 22, 22).
  void InflateRect(int x, int y) { left -= x, top -= y, right += x, bottom += y; }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void OffsetRect(int x, int y) { left += x, top += y, right += x, bottom += y; }
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  // The overlap of the two (empty, all zero, when they do not meet); FALSE when empty.
  BOOL IntersectRect(const RECT* a, const RECT* b);
  BOOL UnionRect(const RECT* a, const RECT* b);

  void operator=(const RECT& srcRect) { CopyRect(&srcRect); }
  bool operator==(const RECT& rect) const { return EqualRect(&rect); }
  bool operator!=(const RECT& rect) const { return !EqualRect(&rect); }
  bool operator==(const CRect& rect) const { return EqualRect(&rect); }
  bool operator!=(const CRect& rect) const { return !EqualRect(&rect); }
  void operator+=(POINT point) { OffsetRect(point); }
  void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
  CRect operator+(POINT point) const {
    CRect r(*this);
    r.OffsetRect(point);
    return r;
  }
  CRect operator-(POINT point) const {
    CRect r(*this);
    r.OffsetRect(-point.x, -point.y);
    return r;
  }
};
