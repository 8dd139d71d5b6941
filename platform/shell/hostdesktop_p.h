// What the layer writes into the host desktop's own data: desktop entries, MIME types, menus and
// icons under the XDG directories, and the shell opener those entries run. Shared by the file
// types of the registration database and by the Program Manager stand-in's menu.
// Private to the shell module: its own sources and tests include this, and so do those named below.
// Also included by: peers/progman, tests/peers/progman, bench/desktop_bench.cpp.
#pragma once

#include <string>
#include <vector>

#include "kernel/types.h"

namespace shell {

// $XDG_DATA_HOME and $XDG_CONFIG_HOME, with their defaults under $HOME.
std::string dataHome();
std::string configHome();

// Writes text to path (its directories made) unless the file already holds exactly that; the
// file is replaced as a whole. True when the file was written.
bool writeIfChanged(const std::string& path, const std::string& text);
// Removes the files of dir whose names begin with prefix and end with suffix, except those in
// keep (file names). True when one was removed.
bool removeStale(const std::string& dir, const std::string& prefix, const std::string& suffix,
                 const std::vector<std::string>& keep);

// A value of type string in a desktop entry (backslashes and control characters escaped).
std::string desktopString(const std::string& utf8);
// One argument of an Exec key, quoted as the desktop entry format asks and escaped as a string
// value, "%" doubled.
std::string execArgument(const std::string& utf8);
// A desktop file ID part: letters and digits kept (lower case), anything else '-'.
std::string desktopIdPart(const std::string& ansi);
// Text for XML character data and attribute values.
std::string xmlText(const std::string& utf8);

// The host path of the shell opener, pelmora-open, beside the running program.
std::string openerPath();
// The start of every Exec line the layer writes: the opener on this environment's root.
std::string openerExec();

// Runs update-mime-database on $XDG_DATA_HOME/mime, update-desktop-database on
// $XDG_DATA_HOME/applications, when they are installed; each is waited for a few seconds.
void refreshMimeDatabase();
void refreshDesktopDatabase();

// Saves the icon as $XDG_DATA_HOME/icons/hicolor/<n>x<n>/apps/<name>.png (n its width). True
// when the icon has an image and the file holds it; *changed says whether it was written.
bool saveIconPng(HICON icon, const std::string& name, bool* changed = nullptr);
// Removes the PNG icons of the hicolor theme whose names begin with prefix, except keep.
bool removeStaleIcons(const std::string& prefix, const std::vector<std::string>& keep);

}  // namespace shell
