// File Manager drops as the window layer hands them to a program: the HDROP it sends with
// WM_DROPFILES, and the windows that asked for drops.
// Private to the shell module: its own sources and tests include this, and so do those named below.
// Also included by: tests/pelmora/view.
#pragma once

#include <string>
#include <vector>

#include "kernel/types.h"

namespace shell {

// A new drop of DOS paths at a point in the target window's client coordinates; the program
// releases it with DragFinish.
HDROP makeDrop(std::vector<std::string> dosPaths, POINT point, bool inClientArea);
// Whether the window takes drops: WS_EX_ACCEPTFILES, which DragAcceptFiles sets and clears.
bool acceptsDroppedFiles(HWND hwnd);

}  // namespace shell
