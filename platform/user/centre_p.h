// The one rule for centring a window on another, which the framework's CWnd::CenterWindow and the
// file dialogs both follow.
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: platform/afx/CWnd.cpp, platform/commdlg/filedialog.cpp.
#pragma once

#include "kernel/types.h"

namespace user {

// Moves hwnd, keeping its size and stacking, so that it is centred on hCenter: on the screen
// instead when hCenter is NULL, hidden or minimised. A top-level window is kept on the screen; a
// child's position is given in its parent's client coordinates.
void centreWindow(HWND hwnd, HWND hCenter);

}  // namespace user
