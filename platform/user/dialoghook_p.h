// The modal dialog hook: a function every modal dialog calls when its loop starts, to act on it
// in place of the user (the file dialogs' answerer and the tests' automation install one).
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: platform/commdlg/filedialog.cpp, tests/support/automation.
#pragma once

#include <functional>

#include "user/user.h"

namespace user {

// Called once for every modal dialog, inside its loop right after it is shown; an empty hook
// removes it.
void setModalDialogHook(std::function<void(HWND)> hook);
const std::function<void(HWND)>& modalDialogHook();

}  // namespace user
