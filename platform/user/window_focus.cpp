// The keyboard focus and activation, and the focus state the program sees.
#include <QApplication>

#include "user/dialog_p.h"
#include "user/focus_p.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/user_p.h"
#include "user/window_p.h"

using user::Window;
using user::windowOf;

namespace user {
namespace {

HWND g_focus = nullptr;      // the window that has the focus, as the program last saw it
HWND g_lastFocus = nullptr;  // the one before it
HWND g_leaving = nullptr;    // the one Qt just took the focus from, for the WM_SETFOCUS that follows

}  // namespace

// Focus bookkeeping: WM_SETFOCUS carries the window that lost the focus, WM_KILLFOCUS the one
// that gains it.
void focusArrived(Window* w) {
  if (g_focus == w->hwnd) return;
  HWND previous = g_focus ? g_focus : g_leaving;
  g_leaving = nullptr;
  g_lastFocus = previous;
  g_focus = w->hwnd;
  if (Window* top = topLevelOf(w); top && top != w && top->dialog) top->dialog->lastFocus = w->hwnd;
  w->send(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
}

void focusLeft(Window* w) {
  if (g_focus != w->hwnd) return;
  HWND next = handleFor(QApplication::focusWidget());
  if (next == w->hwnd) return;
  g_focus = nullptr;
  g_leaving = next ? w->hwnd : nullptr;
  w->send(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0);
}

// The focus leaves a window that is being destroyed before the window is hidden, while it and
// its children are whole: the window that has the focus gets WM_KILLFOCUS now, and Qt has no focus
// to move into or out of widgets that are being taken down.
void takeFocusFrom(Window* w) {
  auto within = [w](QWidget* x) { return x && (x == w || w->isAncestorOf(x)); };
  if (QWidget* f = QApplication::focusWidget(); within(f)) f->clearFocus();
  // The program's focus may be here while Qt's is elsewhere (in an inactive window).
  if (Window* f = windowOf(g_focus); within(f)) {
    g_focus = nullptr;
    f->send(WM_KILLFOCUS, 0, 0);
  }
}

void forgetFocus(HWND hwnd) {
  if (g_focus == hwnd) g_focus = nullptr;
  if (g_lastFocus == hwnd) g_lastFocus = nullptr;
  if (g_leaving == hwnd) g_leaving = nullptr;
}

}  // namespace user

HWND SetFocus(HWND hwnd) {
  return user::guarded<HWND>(nullptr, [&]() -> HWND {
    HWND previous = user::g_focus;
    if (!hwnd) {
      if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
      if (Window* old = windowOf(previous)) user::focusLeft(old);
      user::g_focus = nullptr;
      return previous;
    }
    Window* w = windowOf(hwnd);
    if (!w || (w->style & WS_DISABLED)) return nullptr;
    if (previous == hwnd) return previous;
    QWidget* target = w->inner ? w->inner.data() : w;
    if (!w->isChild())
      w->activateWindow();
    else if (QWidget* top = w->window(); top && !top->isActiveWindow())
      top->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
    // Qt gives the focus only inside the active window; the program's view stays as asked.
    if (user::g_focus != hwnd) {
      if (Window* old = windowOf(previous)) {
        user::g_focus = nullptr;
        old->send(WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
      }
      if (windowOf(hwnd) && user::g_focus != hwnd) {
        user::g_lastFocus = previous;
        user::g_focus = hwnd;
        if (Window* top = user::topLevelOf(w); top && top != w && top->dialog) top->dialog->lastFocus = hwnd;
        w->send(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
      }
    }
    return previous;
  });
}

HWND GetFocus() { return windowOf(user::g_focus) ? user::g_focus : nullptr; }

HWND GetActiveWindow() {
  Window* w = user::windowFor(QApplication::activeWindow());
  return w ? user::topLevelOf(w)->hwnd : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
  HWND previous = GetActiveWindow();
  if (Window* w = windowOf(hwnd)) user::topLevelOf(w)->activateWindow();
  return previous;
}
