// The file dialogs' view of the DOS file system: the entries of a directory, patterns, drives.
// Private to the commdlg module: its own sources and tests include this; nothing else does.
#pragma once

#include <QLoggingCategory>
#include <optional>
#include <string>
#include <vector>

namespace commdlg {

Q_DECLARE_LOGGING_CATEGORY(lcCommdlg)

struct Listing {
  std::vector<std::string> files;        // names matching the patterns, sorted, as the disk spells them
  std::vector<std::string> directories;  // names of the subdirectories, sorted
};
// The entries of a DOS directory; nothing when it cannot be read. Hidden host entries (a leading
// dot) are left out, as DOS leaves hidden files out.
std::optional<Listing> listDirectory(const std::string& dosDirectory, const std::string& patterns);

// Whether a name matches one of the patterns ("*.a;*.b"), case-insensitively, with DOS wildcards:
// "*" any run, "?" any one character, and "*.*" or a trailing ".*" also matching names without a
// dot.
bool matchesPatterns(const std::string& name, const std::string& patterns);
bool hasWildcards(const std::string& text);

// The letters of the drives whose directories exist, in order ('C', 'Z', ...).
std::vector<char> availableDrives();

// What the host says about a DOS path.
bool isDosDirectory(const std::string& dosPath);
bool isDosFile(const std::string& dosPath);

}  // namespace commdlg
