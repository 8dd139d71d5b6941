// Automation for tests: the file dialogs answered with a path typed into the dialog, as the user
// would answer them.
#include <utility>

#include "commdlg/automation.h"
#include "commdlg/commdlg.h"
#include "user/automation.h"

namespace commdlg::automation {
namespace {

FileDialogHandler& handlerSlot() {
  static FileDialogHandler handler;
  return handler;
}

// Types the handler's path into the file name and presses OK; cancels the dialog when it is still
// up after that or the handler has no path.
void answerWith(const FileDialogHandler& handler, HWND dialog, const FileDialogRequest& request) {
  if (std::optional<std::string> path = handler(request)) {
    user::automation::setControlText(dialog, edt1, *path);
    user::automation::pressButton(dialog, IDOK);
    user::automation::processDialogMessages(dialog);
  }
  user::automation::pressButton(dialog, IDCANCEL);
}

}  // namespace

FileDialogHandler setFileDialogHandler(FileDialogHandler handler) {
  FileDialogHandler previous = std::exchange(handlerSlot(), std::move(handler));
  if (handlerSlot()) {
    setFileDialogAnswerer([handler = handlerSlot()](HWND dialog, const FileDialogRequest& request) {
      answerWith(handler, dialog, request);
    });
  } else {
    setFileDialogAnswerer(nullptr);
  }
  return previous;
}

}  // namespace commdlg::automation
