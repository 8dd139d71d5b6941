// The texts of a list box's or a combo box's items, parallel to the rows of its Qt widget: where
// a sorted list puts a new one, and the classic search that starts after an item and wraps round.
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kernel/types.h"

namespace user {

class ItemTexts {
 public:
  int size() const { return static_cast<int>(texts_.size()); }
  // The text of an item; `index` must be one.
  const std::string& at(int index) const { return texts_[static_cast<std::size_t>(index)]; }
  void insert(int index, std::string text);
  void erase(int index);
  void clear() { texts_.clear(); }

  // Where `text` goes in a sorted list: after every item that sorts before it or alike (ANSI
  // letters compared without case).
  int sortedIndex(const std::string& text) const;
  // The first item after `start` (from the first when `start` is negative), wrapping round, that
  // begins with `wanted`, or is `wanted` when `exact`, without case; -1 for none.
  int find(int start, const std::string& wanted, bool exact) const;
  // The whole text of an item and its NUL into the caller's buffer (LB_GETTEXT, CB_GETLBTEXT);
  // its length.
  LRESULT copyTo(int index, LPARAM buffer) const;

 private:
  std::vector<std::string> texts_;
};

// Case-insensitive comparison of ANSI texts, as list boxes sort.
int compareAnsi(const std::string& a, const std::string& b);
// The first of `count` items after `start` that `matches`, in the order of ItemTexts::find; -1
// for none.
int findAfter(int start, int count, const std::function<bool(int)>& matches);

}  // namespace user
