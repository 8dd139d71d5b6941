// CPoint: a POINT with the framework's arithmetic.
#pragma once

#include "afx/CSize.h"
#include "kernel/types.h"

// A value type that adds constructors and arithmetic to POINT without adding data, so it can stand
// wherever a POINT is expected. The operators keep positions and distances apart: a point plus or
// minus a size gives a point, while the difference of two points gives a CSize. Offset and the
// compound operators change the object itself; the binary ones return a new value.
class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int initX, int initY) : POINT{initX, initY} {}
  CPoint(POINT initPt) : POINT(initPt) {}
  CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
  // x in the low word, y in the high word, both signed (the mouse messages' lParam).
  explicit CPoint(DWORD dwPoint)
      : POINT{static_cast<SHORT>(LOWORD(dwPoint)), static_cast<SHORT>(HIWORD(dwPoint))} {}

  void Offset(int xOffset, int yOffset) { x += xOffset, y += yOffset; }
  void Offset(POINT point) { Offset(point.x, point.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }
  bool operator==(const POINT& point) const { return x == point.x && y == point.y; }
  bool operator!=(const POINT& point) const { return !(*this == point); }
  bool operator==(const CPoint& point) const { return x == point.x && y == point.y; }
  bool operator!=(const CPoint& point) const { return !(*this == point); }
  void operator+=(SIZE size) { Offset(size); }
  // Negates both parts and goes through Offset, so (10, 10) minus a size of (3, 4) ends at (7, 6).
  void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
};
