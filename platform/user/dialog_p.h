// Dialogs inside the user module: what automation needs of them.
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include <functional>

#include "user/window_p.h"

namespace user {

// Called once for every modal dialog, when its loop starts (automation).
void setModalDialogHook(std::function<void(HWND)> hook);
const std::function<void(HWND)>& modalDialogHook();

}  // namespace user
