// What the shell needs from the machine: the Windows directories, the search order for programs
// and WIN.INI. Paths are mapped between DOS and host by host::toHostPath and host::toDosPath.
// Private to the shell module: its own sources and tests include this; nothing else does.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

// dosPath made absolute against the current directory, '\' separators, "." and ".." resolved.
std::string absoluteDosPath(const std::string& dosPath);
std::string windowsDirectory();
std::string currentDirectory();
// WIN.INI [section] key, empty when missing.
std::string winIniString(const std::string& section, const std::string& key);

// The host path of a program along the search order of WinExec, with currentDir (when not
// empty) standing for the current directory: a name with a drive or directory as given, else the
// current directory, the Windows and system directories, the host PATH; ".EXE" tried first for a
// name without an extension.
std::optional<std::string> findProgram(const std::string& dosName, const std::string& currentDir);
// A command line split at blanks; double quotes group blanks and are removed.
std::vector<std::string> splitCommandLine(const std::string& commandLine);
// An argument for a host program: DOS paths become host paths, anything else stays.
std::string hostArgument(const std::string& argument);

}  // namespace shell
