// What the predefined controls share: their Qt widget inside the window, keys through the
// queue, notifications to the parent, colours from WM_CTLCOLOR.
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include <QFont>
#include <initializer_list>
#include <string>

#include "user/window_p.h"

namespace user {

// What a control of a predefined class keeps besides the window data (its Qt widget, items...).
struct ControlData {
  virtual ~ControlData() = default;
  // The client area, in the window's coordinates, when it is smaller than the window (inside a
  // list box's frame and scroll bars).
  virtual QRect clientRect(const QWidget* window) const { return QRect(QPoint(), window->size()); }
  // Set while the layer itself changes the control's widget (QuietScope): what follows from it is
  // not the user's doing and goes unnotified.
  bool quiet = false;
};

// Makes `inner` the control's widget: it fills the window, takes the focus for it, and hands
// its key presses to the queue (the control's procedure passes them back with forwardKey). Focus
// changes of `inner` and of `more` become WM_SETFOCUS / WM_KILLFOCUS of the control. With
// `colored`, WM_CTLCOLOR of the given kind sets the widget's colours whenever it paints.
void attachInner(Window* w, QWidget* inner, std::initializer_list<QWidget*> more = {}, int ctlColorKind = -1);

// True while a key message goes back to a control's widget as a key event.
bool forwardingKey();
// WM_KEYDOWN, WM_KEYUP and WM_CHAR back to the control's widget as key events. False for other
// messages.
bool forwardKey(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
// A character typed into the control's widget, as the keyboard would.
void typeChar(Window* w, char c);

// What the predefined controls do alike with the messages their own procedure leaves to it:
// WM_SETFONT keeps the font for the control's widget, WM_ERASEBKGND finds nothing to erase (a
// control paints all of itself), key messages go back to the widget (forwardKey); anything else
// goes to DefWindowProc.
LRESULT controlDefault(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
// WM_SETFONT: the font for the control and its widget; lParam asks for a repaint.
LRESULT setControlFont(Window* w, WPARAM wParam, LPARAM lParam);

// WM_COMMAND with the control's ID and the notification to its parent.
void notifyParent(Window* w, UINT code);

// Holds back the notifications of a control while the layer changes its widget, so that only
// what the user does is notified; gives the previous state back when it ends, as QSignalBlocker
// does for signals.
class QuietScope {
 public:
  explicit QuietScope(Window* w);
  ~QuietScope();
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;

 private:
  ControlData* data_;
  bool was_;
};
// Whether a change of the control's widget is the user's, to notify: the window lives and no
// QuietScope holds it back.
bool userChanged(const Window* w);

QFont fontFor(HFONT font);

}  // namespace user
