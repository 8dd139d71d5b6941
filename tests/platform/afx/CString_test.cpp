// CString: the operations the programs use.
#include "afx/CString.h"

#include <gtest/gtest.h>

namespace {

// Pins down the results callers rely on at the edges: slices clamp instead of failing, searches
// give -1 for no match, and case mapping covers accented ANSI letters.
TEST(CString, SlicesClampLikeTheFramework) {
  CString s("C:\\WINDOWS\\NOTEPAD.EXE");
  EXPECT_EQ(s.Left(2), "C:");
  EXPECT_EQ(s.Mid(11), "NOTEPAD.EXE");
  EXPECT_EQ(s.Mid(3, 7), "WINDOWS");
  EXPECT_EQ(s.Right(3), "EXE");
  EXPECT_EQ(s.Left(100), s);
  EXPECT_EQ(s.Mid(100), "");
  // A negative start counts as 0 and the length stays 2.
  EXPECT_EQ(s.Mid(-5, 2), "C:");
  EXPECT_EQ(s.Right(-1), "");
}

TEST(CString, FindAndReverseFind) {
  CString s("EDIT.EXE NOTES.TXT");
  EXPECT_EQ(s.Find(' '), 8);
  EXPECT_EQ(s.Find('.'), 4);
  EXPECT_EQ(s.ReverseFind('.'), 14);
  EXPECT_EQ(s.Find('Z'), -1);
  EXPECT_EQ(s.Find("NOTES"), 9);
  EXPECT_EQ(CString().Find(' '), -1);
}

TEST(CString, CaseGoesThroughAnsiMapping) {
  CString s("Caf\xe9");
  s.MakeUpper();
  EXPECT_EQ(s, "CAF\xc9");
  s.MakeLower();
  EXPECT_EQ(s, "caf\xe9");
  EXPECT_EQ(CString("ABC\xc9").CompareNoCase("abc\xe9"), 0);
}

TEST(CString, FormatAndSixteenBitUnsigned) {
  CString s;
  // The 16-bit -1 widens to 65535, not to 4294967295.
  s.Format("[ShowGroup(%s,%u)]", "Accessories", static_cast<unsigned>(static_cast<unsigned short>(-1)));
  EXPECT_EQ(s, "[ShowGroup(Accessories,65535)]");
  EXPECT_EQ(s.GetLength(), 30);
}

TEST(CString, BufferRoundTrip) {
  CString s("abc");
  char* p = s.GetBuffer(10);
  // This overwrites the terminator of "abc", so a new one must be written before ReleaseBuffer,
  // which finds the length by looking for it.
  p[3] = 'd';
  p[4] = '\0';
  s.ReleaseBuffer();
  EXPECT_EQ(s, "abcd");
  EXPECT_TRUE(CString().IsEmpty());
  EXPECT_EQ(CString(nullptr), "");
}

}  // namespace
