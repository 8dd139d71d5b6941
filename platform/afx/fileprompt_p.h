// The file dialog of File Open and Save As: one function on the common dialogs, answering DOS
// paths.
// Private to the afx module: its own sources and tests include this, and so do those named below.
// Also included by: tests/pelmora/view.
#pragma once

#include <optional>
#include <string>

#include "commdlg/automation.h"

namespace afx {

// title, filter ("Name|*.ext|Other|*.*||"), proposed DOS path or name, default extension
// (without the dot), open or save, OFN_ flags.
using FilePrompt = commdlg::automation::FileDialogRequest;

// Shows the dialog modally; the chosen DOS path, or nothing when cancelled.
std::optional<std::string> promptFileName(const FilePrompt& prompt);

// For tests: the file dialogs' handler (commdlg/automation.h): it returns the DOS path to choose
// (the dialog then accepts it as the user would), or nothing to cancel.
using FilePromptHandler = commdlg::automation::FileDialogHandler;
inline FilePromptHandler setFilePromptHandler(FilePromptHandler handler) {
  return commdlg::automation::setFileDialogHandler(std::move(handler));
}

}  // namespace afx
