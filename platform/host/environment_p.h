// Inner pieces of the environment shared by its source files.
// Private to the host module: its own sources and tests include this; nothing else does.
#pragma once

#include <QLoggingCategory>
#include <optional>
#include <string>

namespace host {

Q_DECLARE_LOGGING_CATEGORY(lcHost)

// toHostPath against a given root, for the code that runs while the root is being made.
std::optional<std::string> mapDosPath(const std::string& root, const std::string& dosPath);
// The host's spelling of a DOS file name (ANSI) inside a host directory: the exact name if it
// exists, else the first case-insensitive match in sorted order; nothing when none matches.
std::optional<std::string> matchEntry(const std::string& dir, const std::string& ansiName);
// Makes the default drives, directories and files under the root; anything already there stays.
void makeDefaults(const std::string& root);
// The directory of the running executable (/proc/self/exe), where the build's programs lie.
std::string programDirectory();

}  // namespace host
