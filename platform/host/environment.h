// The environment the programs see as the machine: the root directory, its drives, the Windows
// directory and the mapping between DOS paths and host paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The root (PELMORA_ROOT, else $XDG_DATA_HOME/pelmora), made with its defaults on first use.
// Making the defaults twice, or from two programs at once, is harmless.
const std::string& rootDirectory();
// Forgets the cached root so the next call reads PELMORA_ROOT again (tests).
void resetEnvironment();

// The Windows and system directories as DOS paths.
inline constexpr std::string_view kWindowsDirectory = "C:\\WINDOWS";
inline constexpr std::string_view kSystemDirectory = "C:\\WINDOWS\\SYSTEM";

// The host directory a drive letter stands for; nothing when <root>/dosdevices/<letter>: is
// missing.
std::optional<std::string> driveRoot(char letter);

// A DOS path made absolute against the current directory: drive letter upper case, '\' as the
// only separator, "." and ".." resolved (never above the root), no trailing backslash except
// after the root ("C:\").
std::string absoluteDosPath(const std::string& dosPath);

// DOS path (drive letter, '\' or '/') to host path, each component matched case-insensitively
// (an exact match first, else the first case-insensitive match in sorted order); components that
// do not exist keep the spelling given. Relative paths resolve against the current directory.
// Nothing when the drive is not mapped.
std::optional<std::string> toHostPath(const std::string& dosPath);
// Host path to DOS path through the drive with the longest matching root. Nothing when no drive
// holds it, or when a name in it has no exact ANSI form, so that no DOS path names another file.
std::optional<std::string> toDosPath(const std::string& hostPath);

// The program's current directory as a DOS path (C:\ when unset).
std::string currentDosDirectory();
void setCurrentDosDirectory(const std::string& dosPath);

// Case-insensitive comparison of Windows-1252 text (accented letters included); <0, 0 or >0.
int ansiCompareNoCase(std::string_view a, std::string_view b);

// A program found along the DOS search order: a name with a drive or directory is taken as
// given; a bare name is looked up in the current directory, the Windows directory, the system
// directory, then the host PATH. A name without an extension is tried with ".EXE" first. The
// host path of a regular file, or nothing.
std::optional<std::string> findProgram(const std::string& dosName);
// A command line split at blanks; double quotes group blanks into one argument and are removed.
std::vector<std::string> splitCommandLine(const std::string& commandLine);
// An argument for a host program: a DOS path (drive-qualified, holding a backslash, or naming
// an existing file or directory) becomes its host path; anything else stays as written.
std::string hostArgument(const std::string& argument);

}  // namespace host
