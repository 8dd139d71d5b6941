// The file dialogs' answerer: a function the open and save dialogs call once they are up, to
// answer them in place of the user (the tests' automation installs one).
// Private to the commdlg module: its own sources and tests include this, and so do those named below.
// Also included by: tests/support/automation.
#pragma once

#include <functional>
#include <string>

#include "user/user.h"

namespace commdlg {

// A file dialog on screen: what the program asked for.
struct FileDialogRequest {
  std::string title;
  std::string filter;      // "Name|*.a;*.b|Other|*.*||", the pairs of the dialog's filter
  std::string fileName;    // the name or path the program proposed
  std::string defaultExt;  // without the dot
  bool open = true;        // GetOpenFileName; false for GetSaveFileName
  DWORD flags = 0;         // OFN_ values
};

// Called once for every file dialog, inside its modal loop right after it is shown, with the
// dialog and its request. What it does to the dialog's controls reaches them as the user's input
// would; the dialog then goes on until a button, key or EndDialog ends it. Other modal dialogs
// meanwhile go to the modal dialog hook that was there before.
using FileDialogAnswerer = std::function<void(HWND dialog, const FileDialogRequest& request)>;

// Installs the answerer for the dialogs that follow (an empty one removes it); returns the previous.
FileDialogAnswerer setFileDialogAnswerer(FileDialogAnswerer answerer);

}  // namespace commdlg
