// What the user module shares with the other modules of the layer: the Qt widget behind a window,
// and the hook for files dropped on windows (which the shell installs).
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: platform/shell, bench/import_bench.cpp, tests/support/automation.
#pragma once

#include <QLoggingCategory>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "kernel/types.h"

namespace user {

Q_DECLARE_LOGGING_CATEGORY(lcUser)

// The Qt widget behind a window handle; nullptr for NULL and for handles that name no window.
QWidget* widgetOf(HWND hwnd);
// The window a Qt widget belongs to (itself or the nearest window above it); NULL for none.
HWND handleFor(QWidget* widget);

// Files dropped from host file managers on a window that has WS_EX_ACCEPTFILES (DragAcceptFiles)
// are handed to this handler, which the shell module installs and which posts WM_DROPFILES.
// The point is in the window's client coordinates.
using FileDropHandler =
    std::function<void(HWND hwnd, const std::vector<std::string>& hostPaths, POINT client)>;
void setFileDropHandler(FileDropHandler handler);

}  // namespace user
