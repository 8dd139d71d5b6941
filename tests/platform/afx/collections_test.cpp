// CObArray, CStringArray and CObList: the operations the programs use.
#include <gtest/gtest.h>

#include <vector>

#include "afx/afx.h"

namespace {

// Checks the array and list containers by filling them, changing them and comparing the order that
// results. The object containers hold plain pointers to CTag values on the test's stack, so
// elements are compared by address or, through the contents() overloads, by number. The string
// array is checked for keeping its own text.
class CTag : public CObject {
 public:
  explicit CTag(int n) : m_n(n) {}
  int m_n;
};

std::vector<int> contents(const CObArray& a) {
  std::vector<int> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(static_cast<CTag*>(a.GetAt(i))->m_n);
  return out;
}

std::vector<int> contents(const CObList& list) {
  std::vector<int> out;
  // GetNext returns the element at pos and then advances it; past the tail, pos becomes null and
  // the loop ends.
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(static_cast<CTag*>(list.GetNext(pos))->m_n);
  return out;
}

TEST(CObArray, AddInsertRemoveKeepOrder) {
  CTag t0(0), t1(1), t2(2), t3(3);
  CObArray a;
  EXPECT_EQ(a.GetUpperBound(), -1);
  EXPECT_EQ(a.Add(&t0), 0);
  EXPECT_EQ(a.Add(&t2), 1);
  a.InsertAt(1, &t1);
  a.InsertAt(3, &t3);  // at the end
  EXPECT_EQ(contents(a), (std::vector<int>{0, 1, 2, 3}));
  a.RemoveAt(1, 2);
  EXPECT_EQ(contents(a), (std::vector<int>{0, 3}));
  a[1] = &t2;
  a.SetAt(0, &t1);
  EXPECT_EQ(contents(a), (std::vector<int>{1, 2}));
  EXPECT_EQ(a.GetUpperBound(), 1);
  // Growing from size 2 to reach index 3 leaves a null at index 2, which contents() would
  // dereference, so sizes are compared from here on.
  a.SetAtGrow(3, &t3);
  EXPECT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a[2], nullptr);
  a.InsertAt(0, &a);  // an array inserted into itself
  EXPECT_EQ(a.GetSize(), 8);
  a.RemoveAll();
  EXPECT_EQ(a.GetSize(), 0);
}

TEST(CStringArray, HoldsCopiesOfTheStrings) {
  CStringArray a;
  CString s("Main");
  EXPECT_EQ(a.Add(s), 0);
  // Changing the source afterwards shows that the array kept "Main".
  s = "changed";
  a.Add("Accessories");
  a.InsertAt(1, "Games", 2);
  ASSERT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a[0], "Main");
  EXPECT_EQ(a.GetAt(1), "Games");
  EXPECT_EQ(a.GetAt(2), "Games");
  EXPECT_EQ(a[3], "Accessories");
  a.ElementAt(1) += "!";
  a.RemoveAt(2);
  EXPECT_EQ(a[1], "Games!");
  EXPECT_EQ(a.GetUpperBound(), 2);
}

TEST(CObList, WalksFindsAndRemovesByPosition) {
  CTag t1(1), t2(2), t3(3), t4(4);
  CObList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  list.AddTail(&t2);
  list.AddHead(&t1);
  POSITION p4 = list.AddTail(&t4);
  list.InsertBefore(p4, &t3);
  EXPECT_EQ(contents(list), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetHead(), &t1);
  EXPECT_EQ(list.GetTail(), &t4);

  POSITION p2 = list.Find(&t2);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(list.GetAt(p2), &t2);
  // The search begins after the given position, so p2 itself is not found again.
  EXPECT_EQ(list.Find(&t2, p2), nullptr);
  EXPECT_EQ(list.FindIndex(2), list.Find(&t3));
  EXPECT_EQ(list.FindIndex(4), nullptr);
  list.RemoveAt(p2);
  EXPECT_EQ(contents(list), (std::vector<int>{1, 3, 4}));

  POSITION back = list.GetTailPosition();
  // GetPrev returns t4 and moves back to t3.
  EXPECT_EQ(list.GetPrev(back), &t4);
  EXPECT_EQ(list.GetAt(back), &t3);
  EXPECT_EQ(list.RemoveHead(), &t1);
  EXPECT_EQ(list.RemoveTail(), &t4);
  EXPECT_EQ(contents(list), (std::vector<int>{3}));
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetTailPosition(), nullptr);
}

}  // namespace
