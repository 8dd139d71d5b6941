// The environment the programs see as the machine: the root directory, its drives, the Windows
// directory and the mapping between DOS paths and host paths.
#pragma once

#include <optional>
#include <string>

namespace host {

// The root (PELMORA_ROOT, else $XDG_DATA_HOME/pelmora), made with its defaults on first use.
// Making the defaults twice, or from two programs at once, is harmless.
const std::string& rootDirectory();
// Forgets the cached root so the next call reads PELMORA_ROOT again (tests).
void resetEnvironment();

// DOS path (drive letter, '\' or '/') to host path, each component matched case-insensitively
// (an exact match first, else the first case-insensitive match in sorted order); components that
// do not exist keep the spelling given. Relative paths resolve against the current directory.
// Nothing when the drive is not mapped.
std::optional<std::string> toHostPath(const std::string& dosPath);
// Host path to DOS path through the drive with the longest matching root.
std::optional<std::string> toDosPath(const std::string& hostPath);

// The program's current directory as a DOS path (C:\ when unset).
std::string currentDosDirectory();
void setCurrentDosDirectory(const std::string& dosPath);

}  // namespace host
