// Window geometry and placement: rectangles, moving and sizing, coordinates and hit tests.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "user/centre_p.h"
#include "user/controls_p.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/metrics_p.h"
#include "user/show_p.h"
#include "user/window_p.h"

using user::Window;
using user::windowOf;

namespace user {

QRect screenRect() {
  QScreen* s = QGuiApplication::primaryScreen();
  // The fixed size keeps default placement working when Qt reports no screen.
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace user

BOOL GetClientRect(HWND hwnd, LPRECT lprc) {
  if (!lprc) return FALSE;
  if (hwnd == user::kDesktopWindow) {
    QRect s = user::screenRect();
    *lprc = RECT{0, 0, s.width(), s.height()};
    return TRUE;
  }
  Window* w = windowOf(hwnd);
  if (!w) return FALSE;
  // Only the size is used, so the result starts at 0, 0 wherever the client area lies in the
  // widget. A control, if there is one, answers in place of the window.
  QRect c = w->control ? w->control->clientRect(w) : w->clientArea();
  *lprc = RECT{0, 0, c.width(), c.height()};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT lprc) {
  if (!lprc) return FALSE;
  if (hwnd == user::kDesktopWindow) {
    QRect s = user::screenRect();
    *lprc = RECT{s.left(), s.top(), s.left() + s.width(), s.top() + s.height()};
    return TRUE;
  }
  Window* w = windowOf(hwnd);
  if (!w) return FALSE;
  // A child has no system frame, so its widget rectangle is mapped to the screen; a top-level
  // window includes its frame. The edges are left plus width because QRect::right() is one less:
  // left 10 and width 100 give 110, not 109.
  QRect r = w->isChild() ? QRect(w->mapToGlobal(QPoint()), w->size()) : w->frameGeometry();
  *lprc = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

namespace user {
namespace {
// Frame geometry of a top-level window: the widget's geometry grows by what the window system
// adds around it.
void setOuterGeometry(Window* w, int x, int y, int cx, int cy, bool move, bool size) {
  if (w->isChild()) {
    // Child positions count from the parent's client area, while Qt places the widget from the
    // parent's corner.
    QPoint o = windowFor(w->parentWidget()) ? windowFor(w->parentWidget())->clientOrigin() : QPoint();
    if (move) w->move(o + QPoint(x, y));
    if (size) w->resize(std::max(cx, 0), std::max(cy, 0));
  } else {
    // The size asked for includes the frame, but Qt resizes the inside. With a frame adding 16 by
    // 39, a request for 816 by 639 leaves a widget of 800 by 600.
    QSize extra = w->frameGeometry().size() - w->size();
    // A window that was never shown has no frame yet: its margins are taken off when it shows.
    if (size && !w->testAttribute(Qt::WA_WState_Created)) w->sizedWithoutFrame = true;
    // For a top-level widget, Qt's move() already places the frame's corner, so the position needs
    // no correction.
    if (move) w->move(x, y);
    if (size) w->resizeTopLevel(QSize(std::max(cx - extra.width(), 0), std::max(cy - extra.height(), 0)));
  }
  w->layoutChrome();
}
}  // namespace
}  // namespace user

namespace user {
namespace {
constexpr int kRestoreAttempts = 4;  // requests before the window system's answer is taken
// How long a restore waits for the window system's reports when they do not come. It ends sooner
// once the frame holds or the attempts are spent; on a busy machine the window manager's answers
// take more than a second (a 1 s wait gave up early there and kept the frame a pixel off).
constexpr int kRestoreSettleMs = 5000;

// The frame as the window system last reported it, with its current margins (which a window
// manager changes between the maximised and the normal frame).
QRect reportedFrame(Window* w) {
  QWindow* h = w->windowHandle();
  return h ? h->frameGeometry() : w->frameGeometry();
}
}  // namespace

// NOTE: a window manager restores a window to what it last knew of it, which for one shown
// maximised before it was ever framed is the size asked for without the frame, at a position Qt
// may not hear of. So the layer asks for normalRect itself, with the margins the normal frame
// has, and checks each report of the window system against it until it holds.
void Window::restoreNormalRect() {
  endRestoreFit(false);
  // A window not on screen has no frame to fit; it shows with the rectangle it has.
  if (!normalRect.isValid() || !isVisible()) return;
  restoreTarget = normalRect;
  restoreAttempts = 0;
  if (QWindow* h = windowHandle()) {
    for (auto changed :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
      restoreWatch.push_back(QObject::connect(h, changed, this, [this] { fitRestoredFrame(); }));
  }
  QTimer::singleShot(kRestoreSettleMs, this, [this, target = restoreTarget] {
    if (restoreTarget == target) endRestoreFit(false);
  });
  fitRestoredFrame();
}

void Window::fitRestoredFrame() {
  if (dead() || !restoreTarget.isValid() || windowState() != Qt::WindowNoState) return;
  // Both views must agree: the widget's frame, and the window system's, which may be ahead of it.
  if (reportedFrame(this) == restoreTarget && frameGeometry() == restoreTarget) return endRestoreFit(true);
  if (restoreAttempts++ >= kRestoreAttempts) return endRestoreFit(false);
  const QMargins m = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QRect client = restoreTarget.marginsRemoved(m);
  if (windowHandle() && !(style & WS_THICKFRAME)) {
    windowHandle()->setMinimumSize(QSize(0, 0));
    windowHandle()->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }
  setGeometry(client);
  lockFrameSize();
}

// Without a fit (none ran, or the window system kept a frame of its own) the rectangle is what
// the window system gave.
void Window::endRestoreFit(bool fitted) {
  for (const QMetaObject::Connection& c : restoreWatch) QObject::disconnect(c);
  restoreWatch.clear();
  if (!restoreTarget.isValid()) return;
  normalRect = fitted ? restoreTarget : frameGeometry();
  restoreTarget = QRect();
}

}  // namespace user

BOOL MoveWindow(HWND hwnd, int nLeft, int nTop, int nWidth, int nHeight, BOOL fRepaint) {
  return user::guarded<BOOL>(FALSE, [&] {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    user::setOuterGeometry(w, nLeft, nTop, nWidth, nHeight, true, true);
    // Moving and sizing may run handlers that destroy the window.
    if (fRepaint && windowOf(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
  });
}

BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT fuFlags) {
  return user::guarded<BOOL>(FALSE, [&] {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    if (!(fuFlags & SWP_NOZORDER)) {
      // The special values are compared first because they are positions in the stacking order,
      // not windows to look up.
      if (hwndInsertAfter == HWND_BOTTOM) {
        w->lower();
      } else if (hwndInsertAfter == HWND_TOP || hwndInsertAfter == HWND_TOPMOST) {
        w->raise();
        // Owned windows are raised after their owner so that they stay above it.
        user::raiseOwnedWindows(w);
      } else if (Window* after = windowOf(hwndInsertAfter)) {
        w->stackUnder(after);
      }
    }
    bool move = !(fuFlags & SWP_NOMOVE);
    bool size = !(fuFlags & SWP_NOSIZE);
    if (move || size) {
      RECT r;
      // The present outer rectangle stands in for the half that the flags leave out. The flags are
      // still passed on below, so that half is not applied again.
      GetWindowRect(hwnd, &r);
      if (!move && w->isChild()) {
        POINT p{r.left, r.top};
        // The rectangle is in screen coordinates, but a child is placed in its parent's client
        // area: with that area starting at 200, 150, a child at 230, 190 becomes 30, 40.
        ScreenToClient(GetParent(hwnd), &p);
        x = p.x;
        y = p.y;
      } else if (!move) {
        x = r.left;
        y = r.top;
      }
      if (!size) {
        cx = r.right - r.left;
        cy = r.bottom - r.top;
      }
      user::setOuterGeometry(w, x, y, cx, cy, move, size);
    }
    // Showing comes after the geometry, so the window appears in its new place. If both flags are
    // given, hiding runs last and wins.
    if (fuFlags & SWP_SHOWWINDOW) ShowWindow(hwnd, (fuFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (fuFlags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    return TRUE;
  });
}

BOOL BringWindowToTop(HWND hwnd) {
  Window* w = windowOf(hwnd);
  if (!w) return FALSE;
  w->raise();
  user::raiseOwnedWindows(w);
  // A child is only raised; activation belongs to top-level windows.
  if (!w->isChild()) w->activateWindow();
  return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* p) {
  Window* w = windowOf(hwnd);
  if (!w || !p || p->length != sizeof(WINDOWPLACEMENT)) return FALSE;
  p->flags = 0;
  p->showCmd = static_cast<WORD>(w->isMinimized()   ? SW_SHOWMINIMIZED
                                 : w->isMaximized() ? SW_SHOWMAXIMIZED
                                                    : SW_SHOWNORMAL);
  QRect r = w->isChild() ? w->geometry() : w->normalRect;
  if (!w->isChild() && !w->isMinimized() && !w->isMaximized() && w->isVisible() &&
      !w->restoreTarget.isValid())
    r = w->frameGeometry();
  p->ptMinPosition = {-1, -1};
  p->ptMaxPosition = {-1, -1};
  p->rcNormalPosition.left = static_cast<SHORT>(r.left());
  p->rcNormalPosition.top = static_cast<SHORT>(r.top());
  p->rcNormalPosition.right = static_cast<SHORT>(r.left() + r.width());
  p->rcNormalPosition.bottom = static_cast<SHORT>(r.top() + r.height());
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* p) {
  return user::guarded<BOOL>(FALSE, [&] {
    Window* w = windowOf(hwnd);
    if (!w || !p || p->length != sizeof(WINDOWPLACEMENT)) return FALSE;
    const auto& n = p->rcNormalPosition;
    QRect normal(n.left, n.top, n.right - n.left, n.bottom - n.top);
    if (w->isChild()) {
      MoveWindow(hwnd, normal.left(), normal.top(), normal.width(), normal.height(), TRUE);
    } else {
      // The restored rectangle is the frame's; leaving minimised or maximised restores it.
      w->normalRect = normal;
      bool restored = !w->isMinimized() && !w->isMaximized();
      if (!restored) w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
      user::setOuterGeometry(w, normal.left(), normal.top(), normal.width(), normal.height(), true, true);
      w->normalRect = normal;
    }
    if (windowOf(hwnd)) ShowWindow(hwnd, p->showCmd);
    return TRUE;
  });
}

void ScreenToClient(HWND hwnd, LPPOINT lppt) {
  Window* w = windowOf(hwnd);
  if (!w || !lppt) return;
  // Two steps: from the screen to the widget, then from the widget's corner to the client area.
  // ClientToScreen does the reverse, adding the origin before it maps.
  QPoint p = w->mapFromGlobal(QPoint(lppt->x, lppt->y)) - w->clientOrigin();
  *lppt = POINT{p.x(), p.y()};
}

void ClientToScreen(HWND hwnd, LPPOINT lppt) {
  Window* w = windowOf(hwnd);
  if (!w || !lppt) return;
  QPoint p = w->mapToGlobal(QPoint(lppt->x, lppt->y) + w->clientOrigin());
  *lppt = POINT{p.x(), p.y()};
}

void MapWindowPoints(HWND hwndFrom, HWND hwndTo, LPPOINT lppt, UINT cPoints) {
  for (UINT i = 0; lppt && i < cPoints; ++i) {
    // Each point goes through screen coordinates. A null or desktop handle already means the
    // screen, so its half of the conversion is skipped.
    if (hwndFrom && hwndFrom != user::kDesktopWindow) ClientToScreen(hwndFrom, &lppt[i]);
    if (hwndTo && hwndTo != user::kDesktopWindow) ScreenToClient(hwndTo, &lppt[i]);
  }
}

HWND WindowFromPoint(POINT pt) {
  return user::guarded<HWND>(nullptr, [&]() -> HWND {
    QWidget* at = QApplication::widgetAt(QPoint(pt.x, pt.y));
    // The widget hit may be a plain Qt widget inside a window, so the nearest enclosing window is
    // taken. Disabled children then pass the hit up to their parent, but a disabled top-level
    // window is still returned.
    Window* w = user::windowFor(at);
    // A point on another toolkit window of this program (a message box) is not one of ours.
    if (!w || (at && at->window() != w->window())) return nullptr;
    while (w && (w->style & WS_DISABLED) && w->isChild()) w = user::windowFor(w->parentWidget());
    return w ? w->hwnd : nullptr;
  });
}

HWND ChildWindowFromPoint(HWND hwndParent, POINT pt) {
  Window* w = windowOf(hwndParent);
  if (!w) return nullptr;
  // The children's geometry is in widget coordinates, so the client point is shifted once to
  // match.
  QPoint p = QPoint(pt.x, pt.y) + w->clientOrigin();
  if (!w->rect().contains(p)) return nullptr;
  auto kids = user::childrenOf(w);
  // The list is in creation order, so where children overlap the one created last is found. Hidden
  // and disabled children count too.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if ((*it)->geometry().contains(p)) return (*it)->hwnd;
  }
  // Inside the parent but on no child, the answer is the parent itself; outside it was null.
  return hwndParent;
}

namespace user {

void centreWindow(HWND hwnd, HWND hCenter) {
  const bool child = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0;
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT area = screen, rc;
  // A hidden or minimised window is no place to centre on: the screen is.
  if (hCenter && IsWindowVisible(hCenter) && !IsIconic(hCenter)) GetWindowRect(hCenter, &area);
  if (!GetWindowRect(hwnd, &rc)) return;
  const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  POINT p{(area.left + area.right) / 2 - cx / 2, (area.top + area.bottom) / 2 - cy / 2};
  if (child) {
    ScreenToClient(GetParent(hwnd), &p);
  } else {
    p.x = std::max<LONG>(screen.left, std::min<LONG>(p.x, screen.right - cx));
    p.y = std::max<LONG>(screen.top, std::min<LONG>(p.y, screen.bottom - cy));
  }
  SetWindowPos(hwnd, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace user
