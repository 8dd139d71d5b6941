// Windows: handles, classes, creation and destruction, showing, geometry, placement, queries,
// text and window longs.
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>

#include "host/application.h"
#include "host/preload.h"
#include "host/text.h"
#include "kernel/kernel.h"
#include "user/window_p.h"

namespace user {
namespace {

// Window handles: 16-bit values (even, from 0x10), freed ones reused oldest first.
struct HandleTable {
  std::unordered_map<std::uintptr_t, Window*> windows;
  std::vector<Window*> order;  // creation order
  std::deque<std::uintptr_t> freed;
  std::uintptr_t next = 0x10;
};

HandleTable& table() {
  static HandleTable t;
  return t;
}

HWND allocateHandle(Window* w) {
  auto& t = table();
  std::uintptr_t v = 0;
  if (t.next <= 0xFFFE) {
    v = t.next;
    t.next += 2;
  } else if (!t.freed.empty()) {
    v = t.freed.front();
    t.freed.pop_front();
  } else {
    return nullptr;
  }
  t.windows[v] = w;
  t.order.push_back(w);
  return reinterpret_cast<HWND>(v);
}

void freeHandle(Window* w) {
  auto& t = table();
  auto v = reinterpret_cast<std::uintptr_t>(w->hwnd);
  if (t.windows.erase(v)) t.freed.push_back(v);
  t.order.erase(std::remove(t.order.begin(), t.order.end(), w), t.order.end());
}

struct HookEntry {
  HOOKPROC proc;
};
std::vector<std::unique_ptr<HookEntry>>& cbtHooks() {
  static std::vector<std::unique_ptr<HookEntry>> hooks;
  return hooks;
}

LRESULT callCbt(int code, WPARAM wParam, LPARAM lParam) {
  // Copy: a hook may unhook itself.
  std::vector<HOOKPROC> procs;
  for (auto it = cbtHooks().rbegin(); it != cbtHooks().rend(); ++it) procs.push_back((*it)->proc);
  for (HOOKPROC p : procs) {
    if (LRESULT r = p(code, wParam, lParam)) return r;
  }
  return 0;
}

HWND g_focus = nullptr;      // the window that has the focus, as the program last saw it
HWND g_lastFocus = nullptr;  // the one before it
HWND g_leaving = nullptr;    // the one Qt just took the focus from, for the WM_SETFOCUS that follows

QRect screenRect() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

Qt::WindowFlags topLevelFlags(DWORD style) {
  Qt::WindowFlags f = Qt::Window;
  if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION) f |= Qt::FramelessWindowHint;
  if ((style & WS_CAPTION) == WS_CAPTION) {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
  }
  return f;
}

Window* topLevelOf(Window* w) {
  while (w && w->isChild()) w = windowFor(w->parentWidget());
  return w;
}

// Position and size of a new window in widget terms: children relative to the parent's client
// area, top-level windows on the screen with CW_USEDEFAULT cascading from the corner.
QRect initialGeometry(Window* parent, bool child, int x, int y, int cx, int cy) {
  if (child) {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) cx = cy = 0;
    QPoint o = parent ? parent->clientOrigin() : QPoint();
    return QRect(o.x() + x, o.y() + y, std::max(cx, 0), std::max(cy, 0));
  }
  QRect screen = screenRect();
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

}  // namespace

Window::Window(const WindowClass* c, DWORD s, DWORD ex, QWidget* parent)
    : QWidget(parent, (s & WS_CHILD) ? Qt::Widget : topLevelFlags(s)), cls(c), style(s), exStyle(ex) {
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
  dead = true;
  delete inner.data();
}

QRect Window::clientArea() const {
  int top = (menuBar && !menuBar->isHidden()) ? menuBar->height() : 0;
  int right = (vscroll.shown && vscroll.bar) ? vscroll.bar->sizeHint().width() : 0;
  int bottom = (hscroll.shown && hscroll.bar) ? hscroll.bar->sizeHint().height() : 0;
  return QRect(0, top, std::max(0, width() - right), std::max(0, height() - top - bottom));
}

void Window::layoutChrome() {
  // The first text a window measures is its menu bar's; every window is laid out so before its
  // WM_CREATE, whose handler may measure text too.
  host::waitForFonts();
  if (menuBar) menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
  QRect c = clientArea();
  if (vscroll.bar) {
    vscroll.bar->setVisible(vscroll.shown);
    vscroll.bar->setGeometry(c.right() + 1, c.top(), width() - c.width(), c.height());
    vscroll.bar->raise();
  }
  if (hscroll.bar) {
    hscroll.bar->setVisible(hscroll.shown);
    hscroll.bar->setGeometry(0, c.bottom() + 1, c.width(), height() - c.bottom() - 1);
    hscroll.bar->raise();
  }
  if (inner) inner->setGeometry(c);
  notifyGeometry();
}

void Window::notifyGeometry() {
  if (dead || !hwnd || !created) return;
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
    if (!isChild() && type == SIZE_RESTORED) normalRect = frameGeometry();
    send(WM_SIZE, type, MAKELPARAM(WORD(c.width()), WORD(c.height())));
    if (dead) return;
    if (cls->wc.style & (CS_HREDRAW | CS_VREDRAW))
      invalidateClient(this, QRegion(QRect(QPoint(), c.size())), true);
  }
  if (where != sentPos && !dead) {
    sentPos = where;
    if (!isChild() && type == SIZE_RESTORED && isVisible()) normalRect = frameGeometry();
    send(WM_MOVE, 0, MAKELPARAM(WORD(SHORT(where.x())), WORD(SHORT(where.y()))));
  }
}

LRESULT Window::send(UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessage(hwnd, msg, wParam, lParam);
}

// Tab is a key like any other here: moving the focus is the dialog's business (IsDialogMessage).
bool Window::event(QEvent* e) {
  if (e->type() == QEvent::Show && sizedWithoutFrame && !isChild()) {
    sizedWithoutFrame = false;
    QSize extra = frameGeometry().size() - size();
    if (!extra.isNull() && windowState() == Qt::WindowNoState) resize(size() - extra);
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
  if (!dead) paintWindow(this, e);
}

void Window::resizeEvent(QResizeEvent*) {
  if (!dead) layoutChrome();
}

void Window::moveEvent(QMoveEvent*) {
  if (!dead) notifyGeometry();
}

void Window::changeEvent(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange && !dead) notifyGeometry();
  if (e->type() == QEvent::ActivationChange && !dead && !isChild() && isActiveWindow() != active) {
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
  if (!dead) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Window::focusInEvent(QFocusEvent*) {
  if (!dead) focusArrived(this);
}

void Window::focusOutEvent(QFocusEvent*) {
  if (!dead) focusLeft(this);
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
  if (!dead && !GetCapture())
    send(WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  postMouse(this, WM_MOUSEMOVE, *e);
}

// A key passed back to a control's widget and left unused by it climbs to the windows above:
// it has been a message already.
void Window::keyPressEvent(QKeyEvent* e) {
  if (forwardingKey()) return e->ignore();
  if (!dead) postKey(hwnd, *e, false);
}

void Window::keyReleaseEvent(QKeyEvent* e) {
  if (forwardingKey()) return e->ignore();
  if (!dead) postKey(hwnd, *e, true);
}

void Window::dragEnterEvent(QDragEnterEvent* e) {
  if ((exStyle & WS_EX_ACCEPTFILES) && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

//
// Handles and lookups.
//
Window* windowOf(HWND hwnd) {
  auto& t = table();
  auto it = t.windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
  if (it == t.windows.end() || it->second->dead) return nullptr;
  return it->second;
}

QWidget* widgetOf(HWND hwnd) { return windowOf(hwnd); }

Window* windowFor(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* win = dynamic_cast<Window*>(w)) return win->dead ? nullptr : win;
  }
  return nullptr;
}

HWND handleFor(QWidget* widget) {
  Window* w = windowFor(widget);
  return w ? w->hwnd : nullptr;
}

std::vector<Window*> allWindows() {
  std::vector<Window*> out;
  for (Window* w : table().order) {
    if (!w->dead) out.push_back(w);
  }
  return out;
}

std::vector<Window*> childrenOf(Window* parent) {
  std::vector<Window*> out;
  for (Window* w : table().order) {
    if (!w->dead && w->isChild() && w->parentWidget() == parent) out.push_back(w);
  }
  return out;
}

std::vector<Window*> topLevelWindows() {
  std::vector<Window*> out;
  for (Window* w : table().order) {
    if (!w->dead && !w->isChild()) out.push_back(w);
  }
  return out;
}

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

//
// Focus bookkeeping: WM_SETFOCUS carries the window that lost the focus, WM_KILLFOCUS the one
// that gains it.
//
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

}  // namespace user

using user::Window;
using user::windowOf;

//
// Hooks.
//
HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE, HTASK) {
  if (idHook != WH_CBT || !lpfn) return nullptr;
  auto entry = std::make_unique<user::HookEntry>(user::HookEntry{lpfn});
  HHOOK h = reinterpret_cast<HHOOK>(entry.get());
  user::cbtHooks().push_back(std::move(entry));
  return h;
}

BOOL UnhookWindowsHookEx(HHOOK hhook) {
  auto& hooks = user::cbtHooks();
  for (auto it = hooks.begin(); it != hooks.end(); ++it) {
    if (reinterpret_cast<HHOOK>(it->get()) == hhook) {
      hooks.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

// Hooks are called in turn until one answers non-zero, so passing on is answering 0.
LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) { return 0; }

//
// Creation and destruction.
//
namespace user {
namespace {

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
  host::ensureApplication();
  ensureSystemClasses();
  const WindowClass* cls = findClass(className, hinst);
  if (!cls) return nullptr;
  bool child = (style & WS_CHILD) != 0;
  Window* parent = windowOf(hwndParent);
  if (child && !parent) return nullptr;
  Window* w = new Window(cls, style, exStyle, child ? parent : nullptr);
  w->hwnd = allocateHandle(w);
  if (!w->hwnd) {
    delete w;
    return nullptr;
  }
  w->proc = cls->wc.lpfnWndProc;
  w->instance = hinst;
  if (cls->kind == ClassKind::dialog) w->dialog = std::make_unique<DialogData>();
  if (child) {
    w->id = static_cast<int>(reinterpret_cast<std::intptr_t>(hmenu));
  } else if (Window* top = topLevelOf(parent)) {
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
  createScrollBars(w);
  if (!child && hmenu) attachMenuBar(w, hmenu);
  if (!child && !hmenu && cls->wc.lpszMenuName) {
    if (HMENU m = LoadMenu(cls->wc.hInstance, cls->wc.lpszMenuName)) attachMenuBar(w, m);
  }
  w->layoutChrome();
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
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!child) listenForWinIniChanges();
  w->created = true;
  w->notifyGeometry();
  if (!windowOf(hwnd)) return nullptr;
  if (style & WS_VISIBLE) {
    w->style &= ~WS_VISIBLE;
    int cmd = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
    ShowWindow(hwnd, cmd);
  }
  return windowOf(hwnd) ? hwnd : nullptr;
}

// WM_DESTROY from the window down to its children; WM_NCDESTROY from the children up.
void sendDestroy(Window* w) {
  w->destroying = true;
  w->send(WM_DESTROY, 0, 0);
  for (Window* c : childrenOf(w)) {
    if (!c->destroying) sendDestroy(c);
  }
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

void sendNcDestroy(Window* w) {
  for (Window* c : childrenOf(w)) sendNcDestroy(c);
  HWND hwnd = w->hwnd;
  if (windowOf(hwnd)) w->send(WM_NCDESTROY, 0, 0);
  killWindowTimers(hwnd);
  purgeWindowMessages(hwnd);
  if (g_focus == hwnd) g_focus = nullptr;
  if (g_lastFocus == hwnd) g_lastFocus = nullptr;
  if (g_leaving == hwnd) g_leaving = nullptr;
  if (GetCapture() == hwnd) ReleaseCapture();
  w->dead = true;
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
    if (!w || w->destroying) return FALSE;
    if (user::callCbt(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0)) return FALSE;
    w->destroying = true;
    // Owned windows go first.
    for (Window* o : user::topLevelWindows()) {
      if (o->owner == hwnd && o != w) DestroyWindow(o->hwnd);
    }
    if (!windowOf(hwnd)) return TRUE;
    user::takeFocusFrom(w);
    if (!windowOf(hwnd)) return TRUE;
    if (w->isVisible()) w->hide();
    w->destroying = false;
    user::sendDestroy(w);
    user::sendNcDestroy(w);
    user::destroyMenuBar(w);
    w->deleteLater();
    return TRUE;
  });
}

BOOL IsWindow(HWND hwnd) { return hwnd == user::kDesktopWindow || windowOf(hwnd) ? TRUE : FALSE; }

//
// Showing.
//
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

//
// Relations.
//
HWND GetParent(HWND hwnd) {
  Window* w = windowOf(hwnd);
  if (!w) return nullptr;
  if (w->isChild()) return user::handleFor(w->parentWidget());
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND hwndChild, HWND hwndNewParent) {
  Window* w = windowOf(hwndChild);
  Window* p = windowOf(hwndNewParent);
  if (!w || !w->isChild() || !p) return nullptr;
  HWND old = GetParent(hwndChild);
  QPoint pos = w->pos();
  w->setParent(p);
  w->move(pos);
  if (w->style & WS_VISIBLE) w->show();
  return old;
}

BOOL IsChild(HWND hwndParent, HWND hwnd) {
  Window* w = windowOf(hwnd);
  while (w && w->isChild()) {
    Window* p = user::windowFor(w->parentWidget());
    if (p && p->hwnd == hwndParent) return TRUE;
    w = p;
  }
  return FALSE;
}

HWND GetDesktopWindow() { return user::kDesktopWindow; }

HWND GetWindow(HWND hwnd, UINT fuRel) {
  Window* w = windowOf(hwnd);
  if (!w) return nullptr;
  if (fuRel == GW_OWNER) return w->isChild() ? nullptr : w->owner;
  if (fuRel == GW_CHILD) {
    auto kids = user::childrenOf(w);
    return kids.empty() ? nullptr : kids.front()->hwnd;
  }
  std::vector<Window*> siblings =
      w->isChild() ? user::childrenOf(user::windowFor(w->parentWidget())) : user::topLevelWindows();
  auto it = std::find(siblings.begin(), siblings.end(), w);
  if (siblings.empty() || it == siblings.end()) return nullptr;
  switch (fuRel) {
    case GW_HWNDFIRST:
      return siblings.front()->hwnd;
    case GW_HWNDLAST:
      return siblings.back()->hwnd;
    case GW_HWNDNEXT:
      return std::next(it) == siblings.end() ? nullptr : (*std::next(it))->hwnd;
    case GW_HWNDPREV:
      return it == siblings.begin() ? nullptr : (*std::prev(it))->hwnd;
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd || hwnd == user::kDesktopWindow) {
    auto tops = user::topLevelWindows();
    return tops.empty() ? nullptr : tops.front()->hwnd;
  }
  return GetWindow(hwnd, GW_CHILD);
}

HWND GetDlgItem(HWND hwndDlg, int idControl) {
  Window* w = windowOf(hwndDlg);
  if (!w) return nullptr;
  for (Window* c : user::childrenOf(w)) {
    if (c->id == idControl) return c->hwnd;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = windowOf(hwnd);
  return w && w->isChild() ? w->id : 0;
}

BOOL EnumChildWindows(HWND hwndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  Window* w = windowOf(hwndParent);
  if (!w || !lpEnumFunc) return FALSE;
  std::vector<HWND> handles;
  std::function<void(Window*)> collect = [&](Window* p) {
    for (Window* c : user::childrenOf(p)) {
      handles.push_back(c->hwnd);
      collect(c);
    }
  };
  collect(w);
  for (HWND h : handles) {
    if (windowOf(h) && !lpEnumFunc(h, lParam)) return FALSE;
  }
  return TRUE;
}

//
// Text.
//
void SetWindowText(HWND hwnd, LPCSTR lpsz) {
  SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpsz));
}

int GetWindowText(HWND hwnd, LPSTR lpsz, int cchMax) {
  if (!lpsz || cchMax <= 0) return 0;
  lpsz[0] = 0;
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(cchMax), reinterpret_cast<LPARAM>(lpsz)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

//
// Window longs.
//
namespace user {
namespace {
LONG_PTR* extraSlot(Window* w, int index) {
  if (index < 0) return nullptr;
  std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
  if (index % sizeof(LONG_PTR) != 0 || slot >= w->extra.size()) {
    // Classic offsets count bytes of 4-byte longs; take them as slot numbers too.
    slot = static_cast<std::size_t>(index) / 4;
    if (index % 4 != 0 || slot >= w->extra.size()) return nullptr;
  }
  return &w->extra[slot];
}

void applyStyle(Window* w, DWORD style) {
  DWORD old = w->style;
  w->style = style;
  if ((old ^ style) & WS_DISABLED) w->setEnabled(!(style & WS_DISABLED));
  if (((old ^ style) & (WS_HSCROLL | WS_VSCROLL))) {
    w->hscroll.shown = (style & WS_HSCROLL) && w->hscroll.min != w->hscroll.max;
    w->vscroll.shown = (style & WS_VSCROLL) && w->vscroll.min != w->vscroll.max;
    w->layoutChrome();
  }
}
}  // namespace
}  // namespace user

LONG_PTR GetWindowLongPtr(HWND hwnd, int nIndex) {
  Window* w = windowOf(hwnd);
  if (!w) return 0;
  if (user::isDialog(w) && nIndex >= 0 && nIndex <= DWL_USER) {
    if (nIndex == DWL_MSGRESULT) return w->dialog->msgResult;
    if (nIndex == DWL_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dialog->proc);
    if (nIndex == DWL_USER) return w->dialog->user;
  }
  switch (nIndex) {
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
    case GWL_ID:
      return w->id;
    case GWL_STYLE:
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    case GWL_USERDATA:
      return w->userData;
    default:
      break;
  }
  LONG_PTR* slot = user::extraSlot(w, nIndex);
  return slot ? *slot : 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int nIndex, LONG_PTR v) {
  Window* w = windowOf(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtr(hwnd, nIndex);
  if (user::isDialog(w) && nIndex >= 0 && nIndex <= DWL_USER) {
    if (nIndex == DWL_MSGRESULT) w->dialog->msgResult = v;
    if (nIndex == DWL_DLGPROC) w->dialog->proc = reinterpret_cast<DLGPROC>(v);
    if (nIndex == DWL_USER) w->dialog->user = v;
    return old;
  }
  switch (nIndex) {
    case GWL_WNDPROC:
      if (v) w->proc = reinterpret_cast<WNDPROC>(v);
      return old;
    case GWL_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(v);
      return old;
    case GWL_ID:
      w->id = static_cast<int>(v);
      return old;
    case GWL_STYLE:
      user::applyStyle(w, static_cast<DWORD>(v));
      return old;
    case GWL_EXSTYLE:
      w->exStyle = static_cast<DWORD>(v);
      w->setAcceptDrops((w->exStyle & WS_EX_ACCEPTFILES) != 0);
      return old;
    case GWL_USERDATA:
      w->userData = v;
      return old;
    default:
      break;
  }
  if (LONG_PTR* slot = user::extraSlot(w, nIndex)) *slot = v;
  return old;
}

LONG GetWindowLong(HWND hwnd, int nIndex) { return static_cast<LONG>(GetWindowLongPtr(hwnd, nIndex)); }
LONG SetWindowLong(HWND hwnd, int nIndex, LONG v) {
  if (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE) {
    return static_cast<LONG>(SetWindowLongPtr(hwnd, nIndex, static_cast<LONG_PTR>(static_cast<DWORD>(v))));
  }
  return static_cast<LONG>(SetWindowLongPtr(hwnd, nIndex, v));
}

//
// Geometry.
//
BOOL GetClientRect(HWND hwnd, LPRECT lprc) {
  if (!lprc) return FALSE;
  if (hwnd == user::kDesktopWindow) {
    QRect s = user::screenRect();
    *lprc = RECT{0, 0, s.width(), s.height()};
    return TRUE;
  }
  Window* w = windowOf(hwnd);
  if (!w) return FALSE;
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
    QPoint o = windowFor(w->parentWidget()) ? windowFor(w->parentWidget())->clientOrigin() : QPoint();
    if (move) w->move(o + QPoint(x, y));
    if (size) w->resize(std::max(cx, 0), std::max(cy, 0));
  } else {
    QSize extra = w->frameGeometry().size() - w->size();
    // A window that was never shown has no frame yet: its margins are taken off when it shows.
    if (size && !w->testAttribute(Qt::WA_WState_Created)) w->sizedWithoutFrame = true;
    if (move) w->move(x, y);
    if (size) w->resize(std::max(cx - extra.width(), 0), std::max(cy - extra.height(), 0));
  }
  w->layoutChrome();
}
}  // namespace
}  // namespace user

BOOL MoveWindow(HWND hwnd, int nLeft, int nTop, int nWidth, int nHeight, BOOL fRepaint) {
  return user::guarded<BOOL>(FALSE, [&] {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    user::setOuterGeometry(w, nLeft, nTop, nWidth, nHeight, true, true);
    if (fRepaint && windowOf(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
  });
}

BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT fuFlags) {
  return user::guarded<BOOL>(FALSE, [&] {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    if (!(fuFlags & SWP_NOZORDER)) {
      if (hwndInsertAfter == HWND_BOTTOM) {
        w->lower();
      } else if (hwndInsertAfter == HWND_TOP || hwndInsertAfter == HWND_TOPMOST) {
        w->raise();
        user::raiseOwnedWindows(w);
      } else if (Window* after = windowOf(hwndInsertAfter)) {
        w->stackUnder(after);
      }
    }
    bool move = !(fuFlags & SWP_NOMOVE);
    bool size = !(fuFlags & SWP_NOSIZE);
    if (move || size) {
      RECT r;
      GetWindowRect(hwnd, &r);
      if (!move && w->isChild()) {
        POINT p{r.left, r.top};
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
  if (!w->isChild() && !w->isMinimized() && !w->isMaximized() && w->isVisible()) r = w->frameGeometry();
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
      // The restored rectangle is the frame's; Qt keeps it while minimised or maximised.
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
    if (hwndFrom && hwndFrom != user::kDesktopWindow) ClientToScreen(hwndFrom, &lppt[i]);
    if (hwndTo && hwndTo != user::kDesktopWindow) ScreenToClient(hwndTo, &lppt[i]);
  }
}

HWND WindowFromPoint(POINT pt) {
  return user::guarded<HWND>(nullptr, [&]() -> HWND {
    QWidget* at = QApplication::widgetAt(QPoint(pt.x, pt.y));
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
  QPoint p = QPoint(pt.x, pt.y) + w->clientOrigin();
  if (!w->rect().contains(p)) return nullptr;
  auto kids = user::childrenOf(w);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if ((*it)->geometry().contains(p)) return (*it)->hwnd;
  }
  return hwndParent;
}

//
// Focus and activation.
//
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

//
// Files dropped from host file managers.
//
namespace user {
namespace {
FileDropHandler& dropHandlerSlot() {
  static FileDropHandler handler;
  return handler;
}
}  // namespace

void setFileDropHandler(FileDropHandler handler) { dropHandlerSlot() = std::move(handler); }

void Window::dropEvent(QDropEvent* e) {
  if (dead || !(exStyle & WS_EX_ACCEPTFILES) || !dropHandlerSlot()) return;
  std::vector<std::string> paths;
  for (const QUrl& url : e->mimeData()->urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  if (paths.empty()) return;
  e->acceptProposedAction();
  QPoint p = e->position().toPoint() - clientOrigin();
  dropHandlerSlot()(hwnd, paths, POINT{p.x(), p.y()});
}

}  // namespace user
