// Showing, hiding, minimising and maximising windows, their stacking, and enabling them.
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/show_p.h"
#include "user/window_p.h"

using user::Window;
using user::windowOf;

namespace user {

// A window manager keeps transient windows above their parent; without one, stacking is the
// order of raising, so the owner's visible owned windows (and theirs) are raised after it.
void raiseOwnedWindows(Window* owner) {
  if (owner->isChild()) return;
  for (Window* o : topLevelWindows()) {
    if (o != owner && o->owner == owner->hwnd && o->isVisible()) {
      o->raise();
      raiseOwnedWindows(o);
    }
  }
}

bool activateOwnedPopup(Window* owner) {
  std::vector<Window*> windows = topLevelWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    Window* o = *it;
    if (o == owner || o->owner != owner->hwnd || !o->isVisible()) continue;
    if ((o->style & WS_DISABLED) && activateOwnedPopup(o)) return true;
    if (o->style & WS_DISABLED) continue;
    o->raise();
    o->activateWindow();
    return true;
  }
  return false;
}

}  // namespace user

namespace user {
namespace {

enum class Shape { keep, normal, minimized, maximized };

Shape shapeFor(int cmd) {
  switch (cmd) {
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      return Shape::normal;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      return Shape::minimized;
    case SW_SHOWMAXIMIZED:
      return Shape::maximized;
    default:
      return Shape::keep;
  }
}

void applyShape(Window* w, Shape shape) {
  Qt::WindowStates s = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (shape == Shape::minimized) s |= Qt::WindowMinimized;
  if (shape == Shape::maximized) s |= Qt::WindowMaximized;
  // NOTE: Qt never maps a window of no width or height, so one made with size 0 (a backdrop
  // that is only ever shown maximized) first gets the screen's size, which maximizing keeps.
  if (shape == Shape::maximized && (w->width() <= 0 || w->height() <= 0)) {
    if (QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
      w->setGeometry(screen->availableGeometry());
  }
  if (shape != Shape::keep && s != w->windowState()) w->setWindowState(s);
}

bool showWindow(Window* w, int cmd) {
  bool wasVisible = w->isVisible() || (w->isChild() && !w->isHidden());
  HWND hwnd = w->hwnd;
  if (cmd == SW_HIDE) {
    if (!wasVisible) return false;
    w->send(WM_SHOWWINDOW, FALSE, 0);
    if (!windowOf(hwnd)) return true;
    w->style &= ~WS_VISIBLE;
    w->hide();
    return true;
  }
  Shape shape = w->isChild() ? Shape::keep : shapeFor(cmd);
  // The change is decided before WM_SHOWWINDOW: a handler that shows the window itself (by
  // restoring a saved placement, say) wins over the plain show requested here.
  bool currentMatches =
      shape == Shape::keep || (shape == Shape::normal && !w->isMinimized() && !w->isMaximized()) ||
      (shape == Shape::minimized && w->isMinimized()) || (shape == Shape::maximized && w->isMaximized());
  if (!wasVisible) {
    w->send(WM_SHOWWINDOW, TRUE, 0);
    if (!windowOf(hwnd)) return false;
    if (w->isVisible() || (w->isChild() && !w->isHidden())) return false;
  }
  if (!currentMatches) applyShape(w, shape);
  w->style |= WS_VISIBLE;
  if (!w->isChild() && w->owner) {
    if (Window* o = windowOf(w->owner)) {
      w->winId();
      o->winId();
      if (w->windowHandle() && o->windowHandle()) w->windowHandle()->setTransientParent(o->windowHandle());
    }
  }
  if (!w->isChild()) {
    w->winId();
    w->lockFrameSize();
  }
  w->setVisible(true);

  raiseOwnedWindows(w);
  if (!w->isChild() && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE) {
    w->activateWindow();
  }
  w->notifyGeometry();
  return wasVisible;
}

}  // namespace
}  // namespace user

BOOL ShowWindow(HWND hwnd, int nCmdShow) {
  return user::guarded<BOOL>(FALSE, [&] {
    Window* w = windowOf(hwnd);
    return w && user::showWindow(w, nCmdShow) ? TRUE : FALSE;
  });
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = windowOf(hwnd);
  if (!w) return hwnd == user::kDesktopWindow;
  for (Window* p = w; p; p = p->isChild() ? user::windowFor(p->parentWidget()) : nullptr) {
    if (!(p->style & WS_VISIBLE)) return FALSE;
  }
  return TRUE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = windowOf(hwnd);
  return w && !w->isChild() && w->isMinimized();
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = windowOf(hwnd);
  return w && !w->isChild() && w->isMaximized();
}

BOOL EnableWindow(HWND hwnd, BOOL fEnable) {
  return user::guarded<BOOL>(FALSE, [&] {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (bool(fEnable) == !wasDisabled) return wasDisabled;
    if (fEnable) {
      w->style &= ~WS_DISABLED;
    } else {
      w->style |= WS_DISABLED;
      if (GetFocus() && (GetFocus() == hwnd || IsChild(hwnd, GetFocus()))) SetFocus(nullptr);
    }
    w->setEnabled(fEnable != FALSE);
    w->send(WM_ENABLE, fEnable ? TRUE : FALSE, 0);
    return wasDisabled;
  });
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = windowOf(hwnd);
  return w && !(w->style & WS_DISABLED);
}
