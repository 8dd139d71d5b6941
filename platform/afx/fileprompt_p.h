// The file dialog of File Open and Save As: one function on the common dialogs, answering DOS
// paths.
// Private to the afx module: its own sources and tests include this; nothing else does.
#pragma once

#include <optional>
#include <string>

#include "kernel/types.h"

namespace afx {

// What the dialog shows and proposes.
struct FilePrompt {
  std::string title;
  std::string filter;      // "Name|*.ext|Other|*.*||", the pairs of the dialog's filter
  std::string fileName;    // the DOS path or name proposed
  std::string defaultExt;  // without the dot
  bool open = true;        // File Open; false for Save As
  DWORD flags = 0;         // OFN_ values
};

// Shows the dialog modally; the chosen DOS path, or nothing when cancelled.
std::optional<std::string> promptFileName(const FilePrompt& prompt);

}  // namespace afx
