// The message queue inside the user module (message.cpp): Qt events of windows and controls
// become queued messages.
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: tests/support/automation.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

#include "kernel/types.h"

class QKeyEvent;
class QMouseEvent;

namespace user {

class Window;

void postInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const QString& text = {},
               Qt::KeyboardModifiers modifiers = {});
void postKey(HWND hwnd, const QKeyEvent& e, bool release);
void postMouse(Window* w, UINT msg, const QMouseEvent& e);
// Forgets queued messages and timers of a window being destroyed.
void purgeWindowMessages(HWND hwnd);
Qt::KeyboardModifiers currentModifiers();
DWORD tickCount();
// Makes sure queued messages are delivered: by the program's GetMessage when one is waiting,
// directly otherwise.
void kickQueue();
// Translates and dispatches every queued message and due timer; whether there was any.
bool deliverQueued();
// The pointer position that messages report (from the last mouse event, real or synthesized).
void setCursorPosition(QPoint global);

}  // namespace user
