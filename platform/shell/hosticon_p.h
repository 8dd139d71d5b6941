// Icons of host programs: the icon their desktop entry names, from the icon theme.
// Private to the shell module: its own sources and tests include this; nothing else does.
#pragma once

#include <QImage>
#include <string>

namespace shell {

// A regular file with an execute bit that is an ELF binary or a "#!" script.
bool isHostExecutable(const std::string& hostPath);

// 32x32: the icon of the desktop entry whose Exec (or TryExec) program is this file, else the
// theme's generic program icon, else a drawn one.
QImage hostProgramIcon(const std::string& hostPath);

}  // namespace shell
