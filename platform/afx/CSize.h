// CSize: a SIZE with the framework's arithmetic.
#pragma once

#include "kernel/types.h"

// A value type that adds constructors, comparison and arithmetic to SIZE without adding data, so
// it can stand wherever a SIZE is expected. Width and height are handled independently and may
// become negative, which makes it usable as a distance, for instance as the difference of two
// CPoints. The compound operators change the object; the others return a new value.
class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  CSize(SIZE initSize) : SIZE(initSize) {}
  // Width in the low word, height in the high word (GetTextExtent's result).
  explicit CSize(DWORD dwSize)
      : SIZE{static_cast<SHORT>(LOWORD(dwSize)), static_cast<SHORT>(HIWORD(dwSize))} {}

  bool operator==(const SIZE& size) const { return cx == size.cx && cy == size.cy; }
  bool operator!=(const SIZE& size) const { return !(*this == size); }
  bool operator==(const CSize& size) const { return cx == size.cx && cy == size.cy; }
  bool operator!=(const CSize& size) const { return !(*this == size); }
  void operator+=(SIZE size) { cx += size.cx, cy += size.cy; }
  void operator-=(SIZE size) { cx -= size.cx, cy -= size.cy; }
  CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};
