// Global memory blocks and the string helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/kernel.h"

namespace {

// Takes one zeroed block through allocation, nested locks and release, then checks that the freed
// handle is refused, and does a shorter round with a fixed block of zero bytes. The steps on the
// first handle depend on their order, since the refusals hold only after the free. The second test
// covers the string helpers through one shared buffer and a table of comparisons.
TEST(GlobalMemory, BlocksLockUnlockAndFree) {
  HGLOBAL h = GlobalAlloc(GHND, 100);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 100u);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0) << i;
  std::memset(p, 0xAB, 100);
  EXPECT_EQ(GlobalLock(h), p);  // locked twice
  // Two locks are held, so the first unlock still leaves one and is true; the second reaches zero
  // and is false.
  EXPECT_TRUE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));  // not locked any more
  EXPECT_EQ(GlobalFree(h), nullptr);

  // A freed or made-up handle is refused, not used.
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  // Null means freed; getting the handle back means refused.
  EXPECT_EQ(GlobalFree(h), h);
  EXPECT_EQ(GlobalLock(nullptr), nullptr);

  HGLOBAL empty = GlobalAlloc(GMEM_FIXED, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalSize(empty), 0u);
  EXPECT_NE(GlobalLock(empty), nullptr);
  EXPECT_EQ(GlobalFree(empty), nullptr);
}

TEST(StringHelpers, CopyJoinMeasureAndCompare) {
  char buf[32];
  EXPECT_EQ(lstrcpy(buf, "Pel"), buf);
  EXPECT_EQ(lstrcat(buf, "mora"), buf);
  EXPECT_STREQ(buf, "Pelmora");
  EXPECT_EQ(lstrlen(buf), 7);
  EXPECT_EQ(lstrlen(nullptr), 0);
  struct Row {
    const char* a;
    const char* b;
    int cmp;
    int cmpi;
  } rows[] = {
      {"abc", "abc", 0, 0},
      {"abc", "ABC", 1, 0},
      {"abc", "abd", -1, -1},
      {"ab", "abc", -1, -1},
      {"\xe9t\xe9", "\xc9T\xc9", 1, 0},  // été against ÉTÉ
      {"_", "a", -1, -1},
      {"", "", 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(lstrcmp(r.a, r.b), r.cmp) << r.a << " " << r.b;
    EXPECT_EQ(lstrcmpi(r.a, r.b), r.cmpi) << r.a << " " << r.b;
  }
}

}  // namespace
