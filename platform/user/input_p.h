// Input devices for the key and mouse events the layer makes itself (forwarding keys to
// controls, the accessibility double-click), and those mouse events. Qt would otherwise invent
// a device owned by the application object, whose destruction at exit outlives Qt's list of devices.
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: tests/support/automation.
#pragma once

#include <QEvent>
#include <QInputDevice>
#include <QPointingDevice>

#include "user/user.h"

namespace user {

const QInputDevice* keyboardDevice();
const QPointingDevice* mouseDevice();

// A mouse event at a point in the window's client coordinates, as the window system delivers it:
// the cursor moves there and the event goes to the window that has captured the mouse, else to
// the deepest widget there.
void sendMouseEvent(HWND window, POINT client, QEvent::Type type, Qt::MouseButton button,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// A double click of `button` there: press, release, double click, release.
void synthesizeDoubleClick(HWND window, POINT client, Qt::MouseButton button = Qt::LeftButton,
                           Qt::KeyboardModifiers modifiers = {});

}  // namespace user
