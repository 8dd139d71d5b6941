// HostMenu: the stand-in's groups mirrored into the host desktop's application menu, as the
// freedesktop menu specification lays it out: one submenu per group (a merged menu file and a
// directory entry), one desktop entry per item that runs the item's command line through the
// shell opener in the item's directory, with the item's icon as a PNG of the hicolor theme.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "peers/progman/Group.h"

namespace peer {

class HostMenu {
 public:
  // Writes the menu for groups and removes whatever an earlier call wrote that is gone. Files
  // whose text is unchanged are left alone, so a call after every command costs little. With
  // the mirror turned off (PROGMAN.INI [Settings] HostMenu=0) the menu is removed.
  // Each call extracts at most kIconsPerCall icons, so that one call never holds the stand-in
  // up for long; the items beyond show the generic program icon until a later call. True when
  // such items are left: call again soon.
  bool mirror(const std::vector<Group>& groups);
  static constexpr int kIconsPerCall = 16;

  static bool enabled();
  // The merged menu file, in applications-merged, and the prefix of every file the mirror
  // writes.
  static std::string menuFile();
  // Where the menu file goes: applications-merged, and where the desktop's root menus merge
  // from when their tools take the root menu's own name for the merge directory.
  static std::vector<std::string> menuFiles();
  static constexpr const char* kPrefix = "pelmora-group-";

 private:
  std::string groupId(const Group& group) const;
  // opener: the start of the Exec line (the shell opener on this environment).
  std::string itemEntry(const Item& item, const std::string& icon, const std::string& opener) const;
  std::string itemIcon(const Item& item, const std::string& name);
  std::string extractedIcon(const Item& item, const std::string& name) const;
  std::string menuText(std::span<const Group> groups) const;

  // The icon last saved under a name and what it was made from, so that a command that leaves
  // an item alone does not extract its icon again.
  struct SavedIcon {
    std::string source;
    std::string icon;
  };
  std::map<std::string, SavedIcon> icons_;
  int iconBudget_ = 0;
  bool iconsLeft_ = false;
};

}  // namespace peer
