// The file dialog of File Open and Save As, until the program's common dialogs take it over: one
// function, on Qt's file dialog over host directories, answering DOS paths.
// Private to the afx module: its own sources and tests include this; nothing else does.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kernel/types.h"

namespace afx {

struct FilePrompt {
  std::string title;
  std::string filter;      // "Name|*.ext|Other|*.*||", as the programs' filter strings are
  std::string fileName;    // proposed DOS path or name
  std::string defaultExt;  // added to a name typed without one, without the dot
  bool open = true;
  DWORD flags = 0;  // OFN_ values
};

// Shows the dialog modally; the chosen DOS path, or nothing when cancelled.
std::optional<std::string> promptFileName(const FilePrompt& prompt);

// For tests: called once the dialog is up; it returns the DOS path to choose (the dialog then
// accepts it as the user would), or nothing to cancel. An empty handler removes it.
using FilePromptHandler = std::function<std::optional<std::string>(const FilePrompt&)>;
FilePromptHandler setFilePromptHandler(FilePromptHandler handler);

}  // namespace afx
