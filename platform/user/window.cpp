// The Window widget: its construction, the layout of its menu bar and scroll bars, and the Qt
// events it turns into messages.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "host/preload.h"
#include "user/class_p.h"
#include "user/controls_p.h"
#include "user/dialog_p.h"
#include "user/focus_p.h"
#include "user/handles_p.h"
#include "user/message_p.h"
#include "user/metrics_p.h"
#include "user/paint_p.h"
#include "user/show_p.h"
#include "user/user_p.h"
#include "user/window_p.h"

namespace user {
namespace {

// A window with a modal frame is a dialog to the window manager, which then keeps it over its
// owner (the transient-for window, set when it shows).
Qt::WindowFlags topLevelFlags(DWORD style, DWORD exStyle) {
  Qt::WindowFlags f = (exStyle & WS_EX_DLGMODALFRAME) ? Qt::Dialog : Qt::Window;
  if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION) f |= Qt::FramelessWindowHint;
  if ((style & WS_CAPTION) == WS_CAPTION) {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
  }
  return f;
}

}  // namespace

Window::Window(const WindowClass* c, DWORD s, DWORD ex, QWidget* parent)
    : QWidget(parent, (s & WS_CHILD) ? Qt::Widget : topLevelFlags(s, ex)), cls(c), style(s), exStyle(ex) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  if (!(c->wc.style & (CS_HREDRAW | CS_VREDRAW))) setAttribute(Qt::WA_StaticContents);
  setMouseTracking(true);
  setFocusPolicy(isChild() && c->kind == ClassKind::custom ? Qt::ClickFocus : Qt::NoFocus);
  if (c->wc.cbWndExtra > 0) extra.resize((c->wc.cbWndExtra + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR));
  if (ex & WS_EX_ACCEPTFILES) setAcceptDrops(true);
}

// The control's widget goes first, while this is still a Window for the filters that watch it.
Window::~Window() {
  lifecycle = Lifecycle::dead;
  delete inner.data();
}

QRect Window::clientArea() const {
  const int b = drawnBorder();
  int top = b + ((menuBar && !menuBar->isHidden()) ? menuBar->height() : 0);
  int right = b + ((vscroll.shown && vscroll.bar) ? vscroll.bar->sizeHint().width() : 0);
  int bottom = b + ((hscroll.shown && hscroll.bar) ? hscroll.bar->sizeHint().height() : 0);
  return QRect(b, top, std::max(0, width() - b - right), std::max(0, height() - top - bottom));
}

void Window::layoutChrome() {
  // The first text a window measures is its menu bar's; every window is laid out so before its
  // WM_CREATE, whose handler may measure text too.
  host::waitForFonts();
  const int b = drawnBorder();
  if (menuBar) menuBar->setGeometry(b, b, width() - 2 * b, menuBar->sizeHint().height());
  QRect c = clientArea();
  if (vscroll.bar) {
    vscroll.bar->setVisible(vscroll.shown);
    vscroll.bar->setGeometry(c.right() + 1, c.top(), width() - c.right() - 1 - b, c.height());
    vscroll.bar->raise();
  }
  if (hscroll.bar) {
    hscroll.bar->setVisible(hscroll.shown);
    hscroll.bar->setGeometry(b, c.bottom() + 1, c.width(), height() - c.bottom() - 1 - b);
    hscroll.bar->raise();
  }
  if (inner) inner->setGeometry(c);
  notifyGeometry();
}

void Window::notifyGeometry() {
  if (!hwnd || (lifecycle != Lifecycle::live && lifecycle != Lifecycle::destroying)) return;
  QRect c = clientArea();
  UINT type = SIZE_RESTORED;
  if (!isChild() && isMinimized()) type = SIZE_MINIMIZED;
  if (!isChild() && isMaximized()) type = SIZE_MAXIMIZED;
  Window* parent = isChild() ? windowFor(parentWidget()) : nullptr;
  QPoint where =
      isChild() ? QWidget::pos() - (parent ? parent->clientOrigin() : QPoint()) : mapToGlobal(c.topLeft());
  if (c.size() != sentSize || type != sentSizeType) {
    sentSize = c.size();
    sentSizeType = type;
    if (!isChild() && type == SIZE_RESTORED && !restoreTarget.isValid()) normalRect = frameGeometry();
    send(WM_SIZE, type, MAKELPARAM(WORD(c.width()), WORD(c.height())));
    if (dead()) return;
    if (cls->wc.style & (CS_HREDRAW | CS_VREDRAW))
      invalidateClient(this, QRegion(QRect(QPoint(), c.size())), true);
  }
  if (where != sentPos && !dead()) {
    sentPos = where;
    if (!isChild() && type == SIZE_RESTORED && isVisible() && !restoreTarget.isValid())
      normalRect = frameGeometry();
    send(WM_MOVE, 0, MAKELPARAM(WORD(SHORT(where.x())), WORD(SHORT(where.y()))));
  }
}

LRESULT Window::send(UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessage(hwnd, msg, wParam, lParam);
}

// A window manager frames a window some time after it is shown; until then the frame adds
// nothing. So a window sized as a frame before it had one is checked again for a while, and gets
// the margins taken off its size once they are known, so the frame has the size asked for.
void Window::fitIntoFrame() {
  if (dead() || !sizedWithoutFrame) return;
  QSize extra = frameGeometry().size() - size();
  if (extra.isNull()) {
    constexpr int kChecks = 50, kIntervalMs = 20;
    if (++frameChecks < kChecks) {
      QTimer::singleShot(kIntervalMs, this, [this] { fitIntoFrame(); });
    } else {
      sizedWithoutFrame = false;
    }
    return;
  }
  sizedWithoutFrame = false;
  if (windowState() == Qt::WindowNoState) resizeTopLevel(size() - extra);
}

// Without WS_THICKFRAME the user cannot size the window: the window manager is told its one size.
void Window::lockFrameSize() {
  if (isChild() || (style & WS_THICKFRAME) || !windowHandle()) return;
  windowHandle()->setMinimumSize(size());
  windowHandle()->setMaximumSize(size());
}

void Window::resizeTopLevel(QSize s) {
  if (windowHandle() && !(style & WS_THICKFRAME)) {
    windowHandle()->setMinimumSize(QSize(0, 0));
    windowHandle()->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }
  resize(s);
  lockFrameSize();
}

// Tab is a key like any other here: moving the focus is the dialog's business (IsDialogMessage).
bool Window::event(QEvent* e) {
  if (e->type() == QEvent::Show && sizedWithoutFrame && !isChild()) {
    frameChecks = 0;
    fitIntoFrame();
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QWidget::event(e);
}

void Window::paintEvent(QPaintEvent* e) {
  if (dead()) return;
  paintWindow(this, e);
  if (drawnBorder() && !dead()) {
    QPainter border(this);
    border.setPen(sysQColor(COLOR_WINDOWFRAME));
    border.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void Window::resizeEvent(QResizeEvent*) {
  if (!dead()) layoutChrome();
}

void Window::moveEvent(QMoveEvent*) {
  if (!dead()) notifyGeometry();
}

void Window::changeEvent(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange && !dead()) {
    // The rectangle to restore is taken before the geometry of the change is recorded: the
    // window system may report the new state while the frame still has its maximised size.
    const Qt::WindowStates shaped = Qt::WindowMinimized | Qt::WindowMaximized;
    if (!isChild() && (static_cast<QWindowStateChangeEvent*>(e)->oldState() & shaped) &&
        !(windowState() & shaped))
      restoreNormalRect();
    notifyGeometry();
  }
  if (e->type() == QEvent::ActivationChange && !dead() && !isChild() && isActiveWindow() != active) {
    // A disabled window behind a modal dialog is never the active one: the dialog is.
    if (isActiveWindow() && (style & WS_DISABLED) && activateOwnedPopup(this)) return QWidget::changeEvent(e);
    active = isActiveWindow();
    if (active) raiseOwnedWindows(this);
    HWND other = active ? nullptr : handleFor(QApplication::activeWindow());
    send(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE,
         MAKELPARAM(WORD_OF(other), WORD(isMinimized() ? 1 : 0)));
  }
  QWidget::changeEvent(e);
}

// The window system's close button becomes WM_SYSCOMMAND SC_CLOSE; the program decides.
void Window::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (!dead()) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Window::focusInEvent(QFocusEvent*) {
  if (!dead()) focusArrived(this);
}

void Window::focusOutEvent(QFocusEvent*) {
  if (!dead()) focusLeft(this);
}

void Window::mousePressEvent(QMouseEvent* e) {
  UINT m = e->button() == Qt::RightButton    ? WM_RBUTTONDOWN
           : e->button() == Qt::MiddleButton ? WM_MBUTTONDOWN
                                             : WM_LBUTTONDOWN;
  postMouse(this, m, *e);
}

void Window::mouseReleaseEvent(QMouseEvent* e) {
  UINT m = e->button() == Qt::RightButton    ? WM_RBUTTONUP
           : e->button() == Qt::MiddleButton ? WM_MBUTTONUP
                                             : WM_LBUTTONUP;
  postMouse(this, m, *e);
}

void Window::mouseDoubleClickEvent(QMouseEvent* e) {
  bool dbl = (cls->wc.style & CS_DBLCLKS) != 0;
  UINT m = e->button() == Qt::RightButton    ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN)
           : e->button() == Qt::MiddleButton ? (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN)
                                             : (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
  postMouse(this, m, *e);
}

// The window under the pointer chooses the cursor (WM_SETCURSOR), unless the mouse is captured.
void Window::mouseMoveEvent(QMouseEvent* e) {
  if (!dead() && !GetCapture())
    send(WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  postMouse(this, WM_MOUSEMOVE, *e);
}

// A key passed back to a control's widget and left unused by it climbs to the windows above:
// it has been a message already.
void Window::keyPressEvent(QKeyEvent* e) {
  if (forwardingKey()) return e->ignore();
  if (!dead()) postKey(hwnd, *e, false);
}

void Window::keyReleaseEvent(QKeyEvent* e) {
  if (forwardingKey()) return e->ignore();
  if (!dead()) postKey(hwnd, *e, true);
}

}  // namespace user
