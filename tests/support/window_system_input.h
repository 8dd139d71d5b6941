// Input as the window system delivers it: keys and mouse buttons entered into Qt's queue of
// window-system events for a window, the way the platform plugin does for X11 (and QtTest for
// its key and mouse functions). Called from a thread other than the GUI thread, each event is
// queued and the call returns once the GUI thread has delivered it, so a test's peer thread types
// into the program while the program waits.
#pragma once

#include <QEvent>
#include <QInputDevice>
#include <QPointF>
#include <QPointingDevice>
#include <QString>
#include <QThread>
#include <QWindow>

// Qt's own entries for this input (exported by Qt GUI for QtTest).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace testsupport {

// Makes Qt's default keyboard and mouse on the GUI thread, before another thread's input would
// make them there (where they can have no parent and leak). Call once the application exists.
inline void prepareWindowSystemInput() {
  QInputDevice::primaryKeyboard();
  QPointingDevice::primaryPointingDevice();
}

// A key pressed and released in the window: a letter or digit types its text. A typist's next
// key comes a little later (a release and a press of the same time is how the X server marks an
// auto-repeat), so the call takes a few milliseconds.
inline void typeKey(QWindow* window, int key, const QString& text = {}) {
  qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text);
  qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
  QThread::msleep(3);
}

// Types lower-case letters, digits and blanks.
inline void typeText(QWindow* window, const QString& text) {
  for (QChar c : text) {
    const int key = c.isLetter()  ? Qt::Key_A + (c.toLower().unicode() - 'a')
                    : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                  : Qt::Key_Space;
    typeKey(window, key, QString(c));
  }
}

// The left button pressed and released at a point of the window.
inline void clickAt(QWindow* window, QPointF local) {
  const QPointF global = window->mapToGlobal(local.toPoint());
  qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                      Qt::NoModifier, 0);
  qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                      Qt::NoModifier, 0);
}

}  // namespace testsupport
