// Windows inside the user module: a window is a QWidget plus the data the classic interface
// keeps for it; its messages are calls into its window procedure. What the areas do with windows
// (handles, painting, focus, menus...) is in each area's own private header.
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "user/scroll_p.h"
#include "user/user.h"

class QMenuBar;
class QPainter;

namespace user {

struct ControlData;
struct DialogData;
struct WindowClass;

// Where a window is in its life: its creation messages running, live, its destruction messages
// running, destroyed (its handle given back; the QWidget itself goes later).
enum class Lifecycle { creating, live, destroying, dead };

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
  Lifecycle lifecycle = Lifecycle::creating;
  bool active = false;  // as last told with WM_ACTIVATE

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

  bool dead() const { return lifecycle == Lifecycle::dead; }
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

}  // namespace user
