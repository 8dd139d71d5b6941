// The item texts that list boxes and combo boxes share: the sorted insert and the wrapping search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "user/item_texts_p.h"

namespace {

// Builds lists of item texts and checks where texts land and which index a search returns. Each
// sorted insert first asks for the position and then inserts there, so it relies on the list being
// in order already.
user::ItemTexts sortedOf(const std::vector<std::string>& texts) {
  user::ItemTexts list;
  for (const auto& t : texts) list.insert(list.sortedIndex(t), t);
  return list;
}

std::vector<std::string> textsOf(const user::ItemTexts& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.at(i));
  return out;
}

TEST(ItemTexts, ASortedInsertIgnoresCaseAndPutsAlikeTextsInArrivalOrder) {
  auto list = sortedOf({"beta", "Alpha", "\xc9t\xe9", "ALPHA", "alphabet", "\xe9t\xe9"});  // Été, été
  // "ALPHA" equals "Alpha" without case and goes behind it, but before the longer "alphabet".
  EXPECT_EQ(textsOf(list),
            (std::vector<std::string>{"Alpha", "ALPHA", "alphabet", "beta", "\xc9t\xe9", "\xe9t\xe9"}));
}

// A start of -1 means before the first item; a wanted result of -1 means no match.
struct FindRow {
  const char* name;
  int start;
  const char* wanted;
  bool exact;
  int want;
};

// Items: 0 "Notepad", 1 "notes", 2 "Write", 3 "Note".
const FindRow kFinds[] = {
    {"a prefix from the top finds the first", -1, "NOTE", false, 0},
    {"the search starts after the start item", 0, "note", false, 1},
    {"and wraps round past the last", 3, "note", false, 0},
    {"an exact search skips longer texts", -1, "note", true, 3},
    {"a text longer than every item matches none", -1, "Notepads", false, -1},
    {"nothing begins with it", -1, "x", false, -1},
    {"the start item itself comes last", 2, "write", true, 2},
};

TEST(ItemTexts, FindStartsAfterAnItemAndWrapsRound) {
  user::ItemTexts list;
  // Inserting at size() appends, so the items stay unsorted and keep the indexes the rows name.
  // From start 2 the search visits 3, 0, 1 and lastly 2.
  for (const char* t : {"Notepad", "notes", "Write", "Note"}) list.insert(list.size(), t);
  for (const auto& row : kFinds) EXPECT_EQ(list.find(row.start, row.wanted, row.exact), row.want) << row.name;
}

TEST(ItemTexts, AnEmptyListFindsNothing) { EXPECT_EQ(user::ItemTexts().find(-1, "a", false), -1); }

}  // namespace
