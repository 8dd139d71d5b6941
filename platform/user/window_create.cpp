// Window creation and destruction: the creation messages, the destruction messages down the
// tree and back up, and the handle given back.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "host/application.h"
#include "kernel/kernel.h"
#include "user/accessible_p.h"
#include "user/class_p.h"
#include "user/dialog_p.h"
#include "user/focus_p.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/hooks_p.h"
#include "user/menu_p.h"
#include "user/message_p.h"
#include "user/metrics_p.h"
#include "user/scroll_p.h"
#include "user/session_p.h"
#include "user/timer_p.h"
#include "user/window_p.h"

using user::Window;
using user::windowOf;

namespace user {
namespace {

// Position and size of a new window in widget terms: children relative to the parent's client
// area, top-level windows on the screen with CW_USEDEFAULT cascading from the corner.
QRect initialGeometry(Window* parent, bool child, int x, int y, int cx, int cy) {
  // A child widget is placed from its parent's widget corner, while x and y count from the client
  // area. With a client origin of (0, 20), a child asked for at (10, 5) goes to (10, 25).
  if (child) {
    // A default x overrides y as well, and a default cx overrides cy, whatever the caller passed
    // for the second value.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) cx = cy = 0;
    QPoint o = parent ? parent->clientOrigin() : QPoint();
    return QRect(o.x() + x, o.y() + y, std::max(cx, 0), std::max(cy, 0));
  }
  QRect screen = screenRect();
  // Counts only top-level windows created with a default x. The third one has step 48 and lands 64
  // pixels in from the screen's corner; the ninth starts again at 16.
  static int cascade = 0;
  if (x == CW_USEDEFAULT) {
    int step = 24 * (cascade++ % 8);
    x = screen.x() + 16 + step;
    y = screen.y() + 16 + step;
  }
  if (cx == CW_USEDEFAULT) {
    cx = screen.width() * 3 / 4;
    cy = screen.height() * 3 / 4;
  }
  return QRect(x, y, std::max(cx, 0), std::max(cy, 0));
}

// Handlers may destroy the window while it is being created, so the handle is looked up again
// after each call, before anything more is sent to it. False means cancelled, refused or already
// gone.
bool runCreation(Window* w, CREATESTRUCT& cs) {
  CBT_CREATEWND cbt{&cs, nullptr};
  if (callCbt(HCBT_CREATEWND, reinterpret_cast<WPARAM>(w->hwnd), reinterpret_cast<LPARAM>(&cbt)))
    return false;
  if (!windowOf(w->hwnd)) return false;
  if (!w->send(WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) return false;
  if (!windowOf(w->hwnd)) return false;
  if (w->send(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) return false;
  return windowOf(w->hwnd) != nullptr;
}

HWND createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                  int cy, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, LPVOID param) {
  // Qt needs its application object before the first widget is constructed.
  host::ensureApplication();
  installAccessibility();
  ensureSystemClasses();
  const WindowClass* cls = findClass(className, hinst);
  if (!cls) return nullptr;
  bool child = (style & WS_CHILD) != 0;
  Window* parent = windowOf(hwndParent);
  if (child && !parent) return nullptr;
  // Only a child gets a Qt parent. A top-level window is tied to its owner by handle alone, so
  // DestroyWindow has to look for owned windows itself.
  Window* w = new Window(cls, style, exStyle, child ? parent : nullptr);
  w->hwnd = allocateHandle(w);
  if (!w->hwnd) {
    // Without a handle no message can have been sent, so the widget is simply deleted.
    delete w;
    return nullptr;
  }
  w->proc = cls->wc.lpfnWndProc;
  w->instance = hinst;
  if (cls->kind == ClassKind::dialog) w->dialog = std::make_unique<DialogData>();
  accessibleCreated(w);
  if (child) {
    w->id = static_cast<int>(reinterpret_cast<std::intptr_t>(hmenu));
  } else if (Window* top = topLevelOf(parent)) {
    // The owner is the top-level window above the given parent, so passing a control's handle
    // makes the window around it the owner.
    w->owner = top->hwnd;
  }
  QRect g = initialGeometry(parent, child, x, y, cx, cy);
  if (child) {
    w->setGeometry(g);
  } else {
    w->move(g.topLeft());
    w->resize(g.size());
    w->normalRect = g;
  }
  // Scroll bars and menu bar must exist before layoutChrome, which places them and so fixes the
  // client area that WM_CREATE handlers see.
  createScrollBars(w);
  if (!child && hmenu) attachMenuBar(w, hmenu);
  if (!child && !hmenu && cls->wc.lpszMenuName) {
    if (HMENU m = LoadMenu(cls->wc.hInstance, cls->wc.lpszMenuName)) attachMenuBar(w, m);
  }
  w->layoutChrome();
  // The handlers get the caller's own values, CW_USEDEFAULT included, not the computed rectangle.
  // Nothing is read back, so changing them does not move the window.
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = hinst;
  cs.hMenu = hmenu;
  cs.hwndParent = hwndParent;
  cs.x = x;
  cs.y = y;
  cs.cx = cx;
  cs.cy = cy;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  HWND hwnd = w->hwnd;
  if (!runCreation(w, cs)) {
    // If a handler has already destroyed the window, this finds no window and does nothing.
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!child) listenForWinIniChanges();
  // Until the window is live, notifyGeometry sends nothing; the call after this one sends the
  // first WM_SIZE and WM_MOVE.
  if (w->lifecycle == Lifecycle::creating) w->lifecycle = Lifecycle::live;
  w->notifyGeometry();
  if (!windowOf(hwnd)) return nullptr;
  if (style & WS_VISIBLE) {
    // The bit is taken off so that the window does not count as shown before ShowWindow runs.
    // WS_MAXIMIZE wins when WS_MINIMIZE is set too.
    w->style &= ~WS_VISIBLE;
    int cmd = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
    ShowWindow(hwnd, cmd);
  }
  return windowOf(hwnd) ? hwnd : nullptr;
}

// WM_DESTROY from the window down to its children; WM_NCDESTROY from the children up.
void sendDestroy(Window* w) {
  w->lifecycle = Lifecycle::destroying;
  w->send(WM_DESTROY, 0, 0);
  for (Window* c : childrenOf(w)) {
    // A child already being destroyed is skipped, so it does not get WM_DESTROY twice.
    if (c->lifecycle != Lifecycle::destroying) sendDestroy(c);
  }
}

void sendNcDestroy(Window* w) {
  for (Window* c : childrenOf(w)) sendNcDestroy(c);
  HWND hwnd = w->hwnd;
  if (windowOf(hwnd)) w->send(WM_NCDESTROY, 0, 0);
  // Timers and queued messages go after WM_NCDESTROY, whose handler may still add some, and before
  // the handle is freed, since they are found by it.
  killWindowTimers(hwnd);
  purgeWindowMessages(hwnd);
  forgetFocus(hwnd);
  if (GetCapture() == hwnd) ReleaseCapture();
  w->lifecycle = Lifecycle::dead;
  freeHandle(w);
}

}  // namespace
}  // namespace user

HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, LPVOID lpvParam) {
  return CreateWindowEx(0, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hwndParent, hmenu,
                        hinst, lpvParam);
}

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, LPVOID lpvParam) {
  return user::guarded<HWND>(nullptr, [&] {
    return user::createWindow(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                              hwndParent, hmenu, hinst, lpvParam);
  });
}

BOOL DestroyWindow(HWND hwnd) {
  return user::guarded<BOOL>(FALSE, [&] {
    Window* w = windowOf(hwnd);
    if (!w || w->lifecycle == user::Lifecycle::destroying) return FALSE;
    if (user::callCbt(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0)) return FALSE;
    // Set only once the hook has agreed, and before any handler runs: a nested DestroyWindow on
    // this window then returns FALSE instead of starting again.
    w->lifecycle = user::Lifecycle::destroying;
    // Owned windows go first.
    for (Window* o : user::topLevelWindows()) {
      if (o->owner == hwnd && o != w) DestroyWindow(o->hwnd);
    }
    if (!windowOf(hwnd)) return TRUE;
    // Moving the focus can run handlers that end the window, so the handle is checked again
    // afterwards.
    user::takeFocusFrom(w);
    if (!windowOf(hwnd)) return TRUE;
    if (w->isVisible()) w->hide();
    user::sendDestroy(w);
    user::sendNcDestroy(w);
    user::destroyMenuBar(w);
    // The call may come from one of this widget's own event handlers, so deletion waits for the
    // event loop. Child widgets are deleted with it by Qt.
    w->deleteLater();
    return TRUE;
  });
}

BOOL IsWindow(HWND hwnd) { return hwnd == user::kDesktopWindow || windowOf(hwnd) ? TRUE : FALSE; }
