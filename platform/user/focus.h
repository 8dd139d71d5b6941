// USER keyboard focus, mouse capture and activation; part of user/user.h, which includes it.
#pragma once

#include "kernel/types.h"
#include "user/window.h"

// Sends WM_KILLFOCUS to the window losing the focus and WM_SETFOCUS to the new one; returns the
// previous focus window. NULL takes the focus away from the program's windows.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
// Every mouse message goes to the capture window, wherever the pointer is, until ReleaseCapture.
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(LPPOINT lppt);
