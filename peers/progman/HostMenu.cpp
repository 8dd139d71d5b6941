// The host menu mirror: desktop entries under $XDG_DATA_HOME/applications, directory entries
// under $XDG_DATA_HOME/desktop-directories and one menu file in
// $XDG_CONFIG_HOME/menus/applications-merged, all named pelmora-group-<group>[-<item>].
#include "peers/progman/HostMenu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "host/text_p.h"
#include "kernel/kernel.h"
#include "peers/progman/GroupFiles.h"
#include "shell/hostdesktop_p.h"
#include "shell/shell.h"
#include "user/user.h"

namespace peer {
namespace {

// Writes the host menu from the groups in one pass that mirror drives. For each group it writes a
// directory entry, then a desktop entry per item, noting the names it used; files under the same
// prefix that were not noted are then cleared, and the menu files that tie the entries together
// come last. Names derive from the group's file name and the item's position, and the entries and
// the menu text must build them the same way. The icon cache and the per-call icon budget are the
// state kept in the object, and text goes from ANSI to UTF-8 on its way out.
std::string utf8(const std::string& ansi) { return host::fromAnsi(ansi).toStdString(); }

std::string appDir() { return shell::dataHome() + "/applications"; }
std::string directoryDir() { return shell::dataHome() + "/desktop-directories"; }

// Numbers start at 1: group id MAIN and index 0 give pelmora-group-MAIN-1. The name follows the
// position, so removing an item passes its name on to the next one; itemIcon compares sources to
// notice that.
std::string itemName(const std::string& group, std::size_t index) {
  return HostMenu::kPrefix + group + "-" + std::to_string(index + 1);
}

// The program of a command line: its first word, or the quoted text it begins with.
std::size_t itemsMirrored(const Group& group) { return std::min(group.items.size(), GroupFiles::kMaxItems); }

// For a quoted command such as "C:\MY APPS\A.EXE" /x this gives C:\MY APPS\A.EXE, and for A.EXE /x
// it gives A.EXE. Without a closing quote or a blank, the rest of the text is taken.
std::string programOf(const std::string& command) {
  if (!command.empty() && command.front() == '"') return command.substr(1, command.find('"', 1) - 1);
  return command.substr(0, command.find(' '));
}

}  // namespace

bool HostMenu::enabled() { return GetPrivateProfileInt("Settings", "HostMenu", 1, "PROGMAN.INI") != 0; }

std::string HostMenu::menuFile() {
  return shell::configHome() + "/menus/applications-merged/pelmora-progman.menu";
}

// Menu tools that merge from the root menu's own name (<prefix>applications-merged) find the
// file as well: one copy for the prefix XDG_MENU_PREFIX names and for each root menu
// (<prefix>applications.menu) of the configuration directories.
std::vector<std::string> HostMenu::menuFiles() {
  std::set<std::string> prefixes;
  // The prefix becomes part of a path below, so one containing a slash is ignored.
  if (const char* prefix = std::getenv("XDG_MENU_PREFIX"); prefix && *prefix && !std::strchr(prefix, '/'))
    prefixes.insert(prefix);
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  std::string list = dirs && *dirs ? dirs : "/etc/xdg";
  for (std::size_t at = 0; at <= list.size();) {
    // The last directory has no colon after it; its end is then the end of the list, and the next
    // start lies past the size, which ends the loop.
    std::size_t end = std::min(list.find(':', at), list.size());
    std::error_code ec;
    // The error code makes a directory that is missing or cannot be opened an empty range instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(list.substr(at, end - at) + "/menus", ec)) {
      const std::string name = entry.path().filename().string();
      const std::string tail = "applications.menu";
      // The name must be longer than the tail: a plain applications.menu has no prefix and is
      // already served by menuFile(). For desk-applications.menu, 22 - 17 = 5 characters remain,
      // which gives desk-.
      if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
        prefixes.insert(name.substr(0, name.size() - tail.size()));
    }
    at = end + 1;
  }
  std::vector<std::string> files{menuFile()};
  for (const std::string& prefix : prefixes)
    files.push_back(shell::configHome() + "/menus/" + prefix + "applications-merged/pelmora-progman.menu");
  return files;
}

// A group's file name is unique among the groups and stays with it, unlike its position.
std::string HostMenu::groupId(const Group& group) const {
  // MAIN.GRP gives MAIN, and a name without a dot is used whole. If nothing stands before the dot,
  // the group's name takes its place.
  std::string base = group.fileName.substr(0, group.fileName.rfind('.'));
  return shell::desktopIdPart(base.empty() ? group.name : base);
}

// The icon the item shows (its icon file, else its program's), saved as name; the theme's
// generic program icon when it has none.
std::string HostMenu::itemIcon(const Item& item, const std::string& name) {
  // Joins the fields that decide which icon is extracted. Changing an item's title or its place in
  // the window leaves this text alone and so costs no extraction.
  const std::string source =
      item.iconPath + '\n' + std::to_string(item.iconIndex) + '\n' + item.command + '\n' + item.directory;
  const std::string png = shell::dataHome() + "/icons/hicolor/32x32/apps/" + name + ".png";
  // A cached icon of the item's own is used again just while its PNG exists; if the file has gone,
  // it is extracted anew. A cached generic icon has no file to check.
  if (auto it = icons_.find(name); it != icons_.end() && it->second.source == source &&
                                   (it->second.icon != name || std::filesystem::exists(png)))
    return it->second.icon;
  // The generic icon returned here is not cached, so a later call with budget left tries this item
  // again.
  if (iconBudget_ <= 0) {
    iconsLeft_ = true;
    return "application-x-executable";
  }
  --iconBudget_;
  std::string icon = extractedIcon(item, name);
  // Failures are cached as well: an item without a usable icon is not tried again until its source
  // text changes.
  icons_[name] = {source, icon};
  return icon;
}

std::string HostMenu::extractedIcon(const Item& item, const std::string& name) const {
  std::string file = item.iconPath;
  if (file.empty()) {
    char program[260] = {0};
    const std::string wanted = programOf(item.command);
    // FindExecutable reports success with a value above 32. On failure the file stays empty and
    // the item gets the generic icon.
    if (reinterpret_cast<std::uintptr_t>(FindExecutable(wanted.c_str(), item.directory.c_str(), program)) >
        32)
      file = program;
  }
  std::string icon = "application-x-executable";
  if (file.empty()) return icon;
  HICON h = ExtractIcon(nullptr, file.c_str(), static_cast<UINT>(item.iconIndex));
  // ExtractIcon returns null when the file has no icon at that index, and 1 when it is not a
  // program, library or icon file. Neither is a handle to save or destroy.
  if (h != nullptr && h != reinterpret_cast<HICON>(1)) {
    if (shell::saveIconPng(h, name)) icon = name;
    DestroyIcon(h);
  }
  return icon;
}

std::string HostMenu::itemEntry(const Item& item, const std::string& icon, const std::string& opener) const {
  std::string exec = opener;
  if (!item.directory.empty()) exec += " --dir " + shell::execArgument(utf8(item.directory));
  // The command follows the optional directory, each passed as one quoted argument, so that blanks
  // in them do not split the Exec line.
  exec += " --run " + shell::execArgument(utf8(item.command));
  std::string entry = "[Desktop Entry]\nType=Application\n";
  entry += "Name=" + shell::desktopString(utf8(item.title)) + "\n";
  entry += "Exec=" + exec + "\n";
  entry += "Icon=" + icon + "\nTerminal=false\n";
  return entry;
}

std::string HostMenu::menuText(std::span<const Group> groups) const {
  std::string menu =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
      "<Menu>\n  <Name>Applications</Name>\n";
  for (const Group& group : groups) {
    const std::string id = groupId(group);
    menu += "  <Menu>\n    <Name>" + shell::xmlText(utf8(group.name)) + "</Name>\n";
    menu += "    <Directory>" + std::string(kPrefix) + id + ".directory</Directory>\n    <Include>\n";
    // Must list the same names that mirror writes, hence the shared itemName and itemsMirrored.
    for (std::size_t i = 0; i < itemsMirrored(group); ++i)
      menu += "      <Filename>" + itemName(id, i) + ".desktop</Filename>\n";
    menu += "    </Include>\n  </Menu>\n";
  }
  menu += "</Menu>\n";
  return menu;
}

bool HostMenu::mirror(const std::vector<Group>& all) {
  // With 40 new items, the first call extracts 16 icons and the second 16 more, both returning
  // true; the third does the last 8 and returns false.
  iconBudget_ = kIconsPerCall;
  iconsLeft_ = false;
  const std::vector<Group> none;
  // Turning the mirror off is treated as having no groups: the loop writes nothing, the lists of
  // names to keep stay empty and the menu files are removed.
  const std::vector<Group>& shown = enabled() ? all : none;
  // The mirror's work is bounded by the groups' format: at most kMaxGroups of kMaxItems each.
  const std::span<const Group> groups(shown.data(), std::min(shown.size(), GroupFiles::kMaxGroups));
  std::vector<std::string> entries, directories, icons;
  const std::string opener = shell::openerExec();
  for (const Group& group : groups) {
    const std::string id = groupId(group);
    const std::string directory = std::string(kPrefix) + id + ".directory";
    directories.push_back(directory);
    shell::writeIfChanged(directoryDir() + "/" + directory,
                          "[Desktop Entry]\nType=Directory\nName=" + shell::desktopString(utf8(group.name)) +
                              "\nIcon=folder\n");
    for (std::size_t i = 0; i < itemsMirrored(group); ++i) {
      const std::string name = itemName(id, i);
      const std::string icon = itemIcon(group.items[i], name);
      // Just icons saved under the item's own name are kept; the generic icon belongs to the
      // theme.
      if (icon == name) icons.push_back(name);
      entries.push_back(name + ".desktop");
      shell::writeIfChanged(appDir() + "/" + name + ".desktop", itemEntry(group.items[i], icon, opener));
    }
  }
  shell::removeStale(appDir(), kPrefix, ".desktop", entries);
  shell::removeStale(directoryDir(), kPrefix, ".directory", directories);
  shell::removeStaleIcons(kPrefix, icons);
  // Written after the entries, so that the menu does not name files that are yet to be created.
  // Removing a file that is not there fails without effect.
  for (const std::string& file : menuFiles()) {
    if (groups.empty())
      std::remove(file.c_str());
    else
      shell::writeIfChanged(file, menuText(groups));
  }
  return iconsLeft_;
}

}  // namespace peer
