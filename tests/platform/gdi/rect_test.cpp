// Rectangle helpers: right and bottom edges lie outside, empty rectangles meet nothing.
#include <gtest/gtest.h>

#include "gdi/gdi.h"

namespace {

// Takes references so that temporaries such as RECT{} can be passed, whose address can't be taken
// directly.
bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

TEST(Rects, IntersectAndUnion) {
  struct Case {
    RECT a, b;
    BOOL meets;
    RECT intersection, unionRect;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},  // touching edges
      {{0, 0, 10, 10}, {2, 2, 2, 8}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},     // empty one
      {{-5, -5, 5, 5}, {-10, 0, 0, 10}, TRUE, {-5, 0, 0, 5}, {-10, -5, 5, 10}},
  };
  for (const Case& c : cases) {
    // Starts with values no case expects, so the cases that don't meet prove that IntersectRect
    // zeroes the result even when it returns FALSE.
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(IntersectRect(&r, &c.a, &c.b), c.meets);
    EXPECT_TRUE(same(r, c.intersection));
    EXPECT_TRUE(UnionRect(&r, &c.a, &c.b));
    EXPECT_TRUE(same(r, c.unionRect));
  }
}

TEST(Rects, PointsOnTheRightAndBottomEdgesAreOutside) {
  RECT r{10, 20, 30, 40};
  EXPECT_TRUE(PtInRect(&r, POINT{10, 20}));
  // (29, 39) is the last point inside; moving one step right or down reaches an excluded edge.
  EXPECT_TRUE(PtInRect(&r, POINT{29, 39}));
  EXPECT_FALSE(PtInRect(&r, POINT{30, 39}));
  EXPECT_FALSE(PtInRect(&r, POINT{29, 40}));
  EXPECT_FALSE(PtInRect(&r, POINT{9, 25}));
}

TEST(Rects, SetOffsetInflateEmpty) {
  RECT r;
  SetRect(&r, 1, 2, 3, 4);
  OffsetRect(&r, 10, 20);
  EXPECT_TRUE(same(r, RECT{11, 22, 13, 24}));
  InflateRect(&r, 1, -1);
  // The two directions are independent: 11 to 13 widens to 10 to 14, while 22 to 24 shrinks to 23
  // to 23. With no height left, the rectangle counts as empty.
  EXPECT_TRUE(same(r, RECT{10, 23, 14, 23}));
  EXPECT_TRUE(IsRectEmpty(&r));
  RECT copy;
  CopyRect(&copy, &r);
  EXPECT_TRUE(EqualRect(&copy, &r));
  SetRectEmpty(&copy);
  EXPECT_TRUE(same(copy, RECT{}));
  // A null pointer counts as an empty rectangle.
  EXPECT_TRUE(IsRectEmpty(nullptr));
}

}  // namespace
