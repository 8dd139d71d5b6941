// The texts of the items of list boxes and combo boxes, and the classic search over them.
#include <cstring>

#include "user/item_texts_p.h"
#include "user/user.h"

namespace user {

// Keeps the item texts in row order and works out where a text sorts and which row matches a
// search. Both go through compareAnsi, so they agree on letter case; find supplies the test and
// findAfter the circular walk.
void ItemTexts::insert(int index, std::string text) {
  texts_.insert(texts_.begin() + index, std::move(text));
}

void ItemTexts::erase(int index) { texts_.erase(texts_.begin() + index); }

int ItemTexts::sortedIndex(const std::string& text) const {
  int i = 0;
  while (i < size() && compareAnsi(at(i), text) <= 0) ++i;
  return i;
}

int ItemTexts::find(int start, const std::string& wanted, bool exact) const {
  return findAfter(start, size(), [&](int i) {
    const std::string& t = at(i);
    std::string head = exact ? t : t.substr(0, std::min(t.size(), wanted.size()));
    return compareAnsi(head, wanted) == 0 && (exact || t.size() >= wanted.size());
  });
}

LRESULT ItemTexts::copyTo(int index, LPARAM buffer) const {
  const std::string& t = at(index);
  std::memcpy(reinterpret_cast<char*>(buffer), t.c_str(), t.size() + 1);
  return static_cast<LRESULT>(t.size());
}

int compareAnsi(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned, so that characters above 127 sort after the plain letters and not before them.
    auto x = static_cast<unsigned char>(AnsiLowerChar(a[i]));
    auto y = static_cast<unsigned char>(AnsiLowerChar(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int findAfter(int start, int count, const std::function<bool(int)>& matches) {
  for (int k = 1; k <= count; ++k) {
    // The remainder wraps the walk, and start itself comes last: start 1 of 3 tries 2, 0, 1. With
    // no items the loop never runs.
    int i = ((start < 0 ? -1 : start) + k) % count;
    if (matches(i)) return i;
  }
  return -1;
}

}  // namespace user
