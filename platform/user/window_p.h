// Windows inside the user module: a window is a QWidget plus the data the classic interface
// keeps for it; its messages are calls into its window procedure.
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: tests/pelmora/app, bench/import_bench.cpp.
#pragma once

#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "host/guarded.h"
#include "user/user.h"
#include "user/user_p.h"

class QMenuBar;

namespace user {

enum class ClassKind { custom, button, edit, statik, listbox, combobox, dialog };

struct WindowClass {
  std::string name;
  WNDCLASS wc;
  ClassKind kind = ClassKind::custom;
  bool system = false;
};

// What a control of a predefined class keeps besides the window data (its Qt widget, items...).
struct ControlData {
  virtual ~ControlData() = default;
  // The client area, in the window's coordinates, when it is smaller than the window (inside a
  // list box's frame and scroll bars).
  virtual QRect clientRect(const QWidget* window) const { return QRect(QPoint(), window->size()); }
};

// A dialog's own data (DWL_ values, default button, font, modal state).
struct DialogData {
  DLGPROC proc = nullptr;
  LONG_PTR msgResult = 0;
  LONG_PTR user = 0;
  int defId = 0;
  HFONT font = nullptr;
  bool ownsFont = false;
  bool modal = false;
  bool ended = false;
  int result = 0;
  HWND lastFocus = nullptr;
  int baseX = 4;  // dialog base units of the dialog's font, in pixels
  int baseY = 8;
  int templateId = -1;  // the template's resource ID, -1 for an indirect one
};

struct ScrollState {
  QScrollBar* bar = nullptr;
  int min = 0;
  int max = 0;
  int pos = 0;
  bool shown = false;
  bool tracking = false;
};

class Window : public QWidget {
 public:
  Window(const WindowClass* cls, DWORD style, DWORD exStyle, QWidget* parent);
  ~Window() override;

  HWND hwnd = nullptr;
  const WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  HINSTANCE instance = nullptr;
  HWND owner = nullptr;
  LONG_PTR userData = 0;
  std::vector<LONG_PTR> extra;
  std::string text;
  HMENU menu = nullptr;
  HFONT font = nullptr;
  bool dead = false;
  bool destroying = false;
  bool created = false;  // WM_CREATE has returned
  bool active = false;   // as last told with WM_ACTIVATE

  // Painting: the invalid area in client coordinates, whether it is to be erased, what was asked
  // of Qt since the last paint, and the painter while a paint event runs.
  QRegion invalid;
  bool erasePending = false;
  QRegion requested;
  QPainter* painter = nullptr;
  bool painting = false;

  ScrollState hscroll;
  ScrollState vscroll;
  QMenuBar* menuBar = nullptr;
  QPointer<QWidget> inner;  // the Qt widget of a control, filling the window
  std::unique_ptr<ControlData> control;
  std::unique_ptr<DialogData> dialog;

  // Geometry last reported by WM_SIZE / WM_MOVE.
  QSize sentSize{-1, -1};
  UINT sentSizeType = ~0u;
  QPoint sentPos{-100000, -100000};
  QRect normalRect;                // restored rectangle of a top-level window (screen, frame included)
  bool sizedWithoutFrame = false;  // sized before the platform window (and its frame) existed
  int frameChecks = 0;             // times fitIntoFrame looked for the frame since the window showed
  // A restore from minimised or maximised: the frame being fitted to normalRect until the window
  // system reports it, and the watch on those reports.
  QRect restoreTarget;
  int restoreAttempts = 0;
  std::vector<QMetaObject::Connection> restoreWatch;

  bool isChild() const { return (style & WS_CHILD) != 0; }
  // A caption-less popup's thin border, which no window manager draws: the layer paints it
  // inside the widget, around the client area.
  int drawnBorder() const {
    return !isChild() && (style & WS_POPUP) && (style & WS_CAPTION) == WS_BORDER ? 1 : 0;
  }
  // The client area in widget coordinates.
  QRect clientArea() const;
  QPoint clientOrigin() const { return clientArea().topLeft(); }
  // Places the menu bar and scroll bars, then reports a changed client size.
  void layoutChrome();
  // Takes the frame's margins off the size of a window sized before it had a frame (see window.cpp).
  void fitIntoFrame();
  // Sizes a top-level window; one without WS_THICKFRAME keeps the window manager from sizing it.
  void resizeTopLevel(QSize size);
  // A window restored from minimised or maximised gets its normal rectangle back (see
  // window_geometry.cpp).
  void restoreNormalRect();
  void fitRestoredFrame();
  void endRestoreFit(bool fitted);
  void lockFrameSize();
  // Sends WM_SIZE / WM_MOVE when the client size, the size kind or the position changed.
  void notifyGeometry();
  LRESULT send(UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
};

// Handles (window_handles.cpp). windowOf is nullptr for NULL, stale handles and windows being
// torn down.
Window* windowOf(HWND hwnd);
// A new handle for a window, NULL when all are taken; freeHandle gives it back for reuse.
HWND allocateHandle(Window* w);
void freeHandle(Window* w);
// The window a Qt widget belongs to (itself, or the nearest window above it).
Window* windowFor(QWidget* widget);
// Every live window, in creation order.
std::vector<Window*> allWindows();
// Live child windows in creation order (the classic Z-order of children).
std::vector<Window*> childrenOf(Window* w);
std::vector<Window*> topLevelWindows();
// The top-level window a window belongs to (window_relations.cpp).
Window* topLevelOf(Window* w);
// Raises the visible top-level windows owned by a top-level window above it (window_show.cpp).
void raiseOwnedWindows(Window* owner);
// A click on a window disabled behind a modal dialog activates the dialog instead (the newest
// enabled window it owns, through its disabled owned windows); false when it owns none.
bool activateOwnedPopup(Window* owner);
// The primary screen's geometry (window_geometry.cpp).
QRect screenRect();
// Calls the WH_CBT hooks, newest first, until one answers non-zero (window_hooks.cpp).
LRESULT callCbt(int code, WPARAM wParam, LPARAM lParam);
inline HWND const kDesktopWindow = reinterpret_cast<HWND>(std::uintptr_t{8});

const WindowClass* findClass(LPCSTR name, HINSTANCE hinst);
// Registers the predefined classes once.
void ensureSystemClasses();

// The window procedures of the predefined classes (controls_*.cpp, dialog.cpp).
LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Input (message.cpp): Qt events of windows and controls become queued messages.
void postInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const QString& text = {},
               Qt::KeyboardModifiers modifiers = {});
void postKey(HWND hwnd, const QKeyEvent& e, bool release);
void postMouse(Window* w, UINT msg, const QMouseEvent& e);
// Forgets queued messages and timers of a window being destroyed.
void purgeWindowMessages(HWND hwnd);
// True while a key message goes back to a control's widget as a key event (controls.cpp).
bool forwardingKey();
// Qt key to virtual key and back.
UINT virtualKeyOf(const QKeyEvent& e);
int qtKeyOf(UINT vk);
Qt::KeyboardModifiers currentModifiers();
DWORD tickCount();
// Makes sure queued messages are delivered: by the program's GetMessage when one is waiting,
// directly otherwise.
void kickQueue();
// Translates and dispatches every queued message and due timer; whether there was any.
bool deliverQueued();
// The pointer position that messages report (from the last mouse event or automation).
void setCursorPosition(QPoint global);

// Painting (paint.cpp).
void paintWindow(Window* w, QPaintEvent* e);
void invalidateClient(Window* w, const QRegion& region, bool erase);
HBRUSH classBrush(const Window* w);

// Scroll bars (scroll.cpp).
void createScrollBars(Window* w);

// Focus (window_focus.cpp): Qt's focus changes become WM_SETFOCUS and WM_KILLFOCUS.
void focusArrived(Window* w);
void focusLeft(Window* w);
// Takes the focus from a window about to be destroyed, or from one of its children.
void takeFocusFrom(Window* w);
// Forgets a destroyed window wherever the focus state names it.
void forgetFocus(HWND hwnd);

// Menus (menu.cpp).
void attachMenuBar(Window* w, HMENU menu);
void destroyMenuBar(Window* w);

// Timers (timer.cpp).
void killWindowTimers(HWND hwnd);
bool takeTimerMessage(HWND filter, MSG* msg, bool remove);

// Dialogs (dialog.cpp).
bool isDialog(const Window* w);
LRESULT dialogDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// System colours (metrics.cpp): a brush of the colour that the layer keeps.
HBRUSH sysColorBrush(int index);
void forgetSysColors();
QColor sysQColor(int index);

// WM_WININICHANGE from the session bus (session.cpp).
void listenForWinIniChanges();

// Cursors (cursor.cpp): applies the class cursor while the pointer is over a window.
void defaultSetCursor(Window* w);

// Runs f, turning an exception into the classic failure result (host::guarded, in USER's log).
template <class R, class F>
R guarded(R failure, F&& f) {
  return host::guarded(lcUser, failure, [&]() -> R { return f(); });
}

}  // namespace user
