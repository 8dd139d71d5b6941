// Window handles and the tree of windows: handle to window and back, children, top-level windows
// (window_handles.cpp, window_relations.cpp).
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: tests/pelmora/app, tests/support/automation.
// The modal test in tests/pelmora/app looks at a frame's menu bar.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "user/window_p.h"

namespace user {

// windowOf is nullptr for NULL, stale handles and windows being torn down.
Window* windowOf(HWND hwnd);
// A new handle for a window, NULL when all are taken; freeHandle gives it back for reuse.
HWND allocateHandle(Window* w);
void freeHandle(Window* w);
// The window a Qt widget belongs to (itself, or the nearest window above it).
Window* windowFor(QWidget* widget);
// Every live window, in creation order.
std::vector<Window*> allWindows();
// Live child windows in creation order (the classic Z-order of children).
std::vector<Window*> childrenOf(Window* w);
std::vector<Window*> topLevelWindows();
// The top-level window a window belongs to (window_relations.cpp).
Window* topLevelOf(Window* w);
inline HWND const kDesktopWindow = reinterpret_cast<HWND>(std::uintptr_t{8});

}  // namespace user
