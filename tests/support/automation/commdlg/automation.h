// Automation for tests (the layer_automation library): answering the file dialogs with a DOS
// path. The dialogs are ordinary modal dialogs too, so user/automation.h drives their controls as
// well.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "commdlg/answer_p.h"

namespace commdlg::automation {

// A file dialog on screen, as its handler sees it.
using FileDialogRequest = commdlg::FileDialogRequest;

// Called once for every file dialog, right after it is shown. The path it returns is typed into
// the file name and OK is pressed, as the user would (so the dialog's checks apply, and a box
// they raise goes to the message-box handler); when the dialog is still up after that, or the
// handler returns nothing, the dialog is cancelled. An empty handler removes it; returns the
// previous one.
using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogRequest&)>;
FileDialogHandler setFileDialogHandler(FileDialogHandler handler);

}  // namespace commdlg::automation
