// The one rule for centring a window on another, which the framework's CWnd::CenterWindow and the
// file dialogs both follow.
// Private to the layer: afx's CWnd.cpp and commdlg's filedialog.cpp include this, with the user
// module's sources and tests; programs never do.
#pragma once

#include "kernel/types.h"

namespace user {

// Moves hwnd, keeping its size and stacking, so that it is centred on hCenter: on the screen
// instead when hCenter is NULL, hidden or minimised. A top-level window is kept on the screen; a
// child's position is given in its parent's client coordinates.
void centreWindow(HWND hwnd, HWND hCenter);

}  // namespace user
