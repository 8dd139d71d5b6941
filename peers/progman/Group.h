// A Program Manager group and its items, as the stand-in keeps them.
#pragma once

#include <string>
#include <vector>

namespace peer {

struct Item {
  std::string title;
  std::string command;
  std::string directory;
  std::string iconPath;
  int x = 0;
  int y = 0;
  int iconIndex = 0;
  int hotKey = 0;
  bool minimized = false;
};

struct Group {
  std::string name;
  std::string fileName;  // in the Windows directory
  std::vector<Item> items;
};

// Windows-1252 case-insensitive equality, as Program Manager compares names.
bool sameName(const std::string& a, const std::string& b);

}  // namespace peer
