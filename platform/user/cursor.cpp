// Cursors and icons: the system's, and those of the programs' resources; SetCursor with the
// cursor it replaces; mouse capture.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QStyle>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "gdi/icon_p.h"
#include "host/application.h"
#include "host/modal_p.h"
#include "user/class_p.h"
#include "user/cursor_p.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/resource_p.h"
#include "user/window_p.h"

namespace user {
namespace {

struct CursorState {
  std::map<UINT, HCURSOR> systemCursors;  // by IDC_ ordinal
  std::map<HCURSOR, Qt::CursorShape> shapes;
  std::map<UINT, HICON> systemIcons;
  std::set<HICON> shared;  // never freed
  // A program's icon and cursor resources, loaded once: loading one again gives the same handle,
  // so a program that loads a cursor at every drag does not leak one each time.
  std::map<std::tuple<HINSTANCE, UINT, bool>, HICON> loaded;
  HCURSOR current = nullptr;
  bool overridden = false;
  HWND capture = nullptr;
  // A window holding the mouse is dragging (an item, a selection): the program is in a modal
  // state until it lets go, so a shell-open command does not change what the drag acts on.
  std::optional<host::ModalScope> captureState;
};

// NOTE: never destroyed: the shared icons and cursors it holds live as long as the program, and
// stay reachable to the leak checker after static destruction.
CursorState& state() {
  static CursorState* s = new CursorState;
  return *s;
}

// Ids without a case, 32512 and 32641 among them, get the arrow.
Qt::CursorShape shapeOf(UINT id) {
  switch (id) {
    case 32513:
      return Qt::IBeamCursor;
    case 32514:
      return Qt::WaitCursor;
    case 32515:
      return Qt::CrossCursor;
    case 32516:
      return Qt::UpArrowCursor;
    case 32640:
    case 32646:
      return Qt::SizeAllCursor;
    case 32642:
      return Qt::SizeFDiagCursor;
    case 32643:
      return Qt::SizeBDiagCursor;
    case 32644:
      return Qt::SizeHorCursor;
    case 32645:
      return Qt::SizeVerCursor;
    default:
      return Qt::ArrowCursor;
  }
}

bool isSystemCursorId(UINT id) { return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32646); }

HCURSOR systemCursor(UINT id) {
  auto& s = state();
  if (auto it = s.systemCursors.find(id); it != s.systemCursors.end()) return it->second;
  // The empty image only yields a distinct handle; what is shown comes from the entry in shapes.
  HCURSOR h = gdi::makeIcon(QImage(), QPoint());
  s.systemCursors[id] = h;
  s.shapes[h] = shapeOf(id);
  s.shared.insert(h);
  return h;
}

HICON systemIcon(UINT id) {
  auto& s = state();
  if (auto it = s.systemIcons.find(id); it != s.systemIcons.end()) return it->second;
  // Styles and pixmaps need a running application object, and an icon may be loaded before the
  // program has made one.
  host::ensureApplication();
  QStyle::StandardPixmap sp = QStyle::SP_DesktopIcon;
  switch (id) {
    case 32513:
      sp = QStyle::SP_MessageBoxCritical;
      break;
    case 32514:
      sp = QStyle::SP_MessageBoxQuestion;
      break;
    case 32515:
      sp = QStyle::SP_MessageBoxWarning;
      break;
    case 32516:
      sp = QStyle::SP_MessageBoxInformation;
      break;
    default:
      sp = QStyle::SP_ComputerIcon;
      break;
  }
  QImage image =
      QApplication::style()->standardIcon(sp).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  // The style's pixmap need not be exactly 32 by 32, so it is scaled to that size.
  HICON h = gdi::makeIcon(image.scaled(32, 32), QPoint());
  s.systemIcons[id] = h;
  s.shared.insert(h);
  return h;
}

QCursor qcursorOf(HCURSOR h) {
  auto& s = state();
  if (!h) return QCursor(Qt::BlankCursor);
  // Looked up before the image: a system cursor's image is null and would otherwise always end as
  // the arrow below.
  if (auto it = s.shapes.find(h); it != s.shapes.end()) return QCursor(it->second);
  const gdi::IconData* d = gdi::iconData(h);
  if (!d || d->image.isNull()) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap::fromImage(d->image), d->hotSpot.x(), d->hotSpot.y());
}

void applyCursor(HCURSOR h) {
  auto& s = state();
  if (!QGuiApplication::instance()) return;
  QCursor c = qcursorOf(h);
  // Qt stacks override cursors. One is pushed the first time and changed from then on, so the
  // stack doesn't grow with each SetCursor.
  if (s.overridden) {
    QGuiApplication::changeOverrideCursor(c);
  } else {
    QGuiApplication::setOverrideCursor(c);
    s.overridden = true;
  }
}

// The shared handle of a program's icon (or cursor) resource, made on first use.
HICON loadPicture(HINSTANCE hinst, UINT id, bool cursor) {
  auto& s = state();
  // The cursor flag is part of the key because an icon and a cursor of one instance may have the
  // same number.
  auto key = std::make_tuple(hinst, id, cursor);
  if (auto it = s.loaded.find(key); it != s.loaded.end()) return it->second;
  const PICTURE_RESOURCE* p = cursor ? findCursor(hinst, id) : findIcon(hinst, id);
  // A failed lookup is not cached, so the next call searches again.
  if (!p) return nullptr;
  QImage image = pictureImage(*p);
  if (image.isNull()) return nullptr;
  HICON h = gdi::makeIcon(image, cursor ? QPoint(p->hotSpot.x, p->hotSpot.y) : QPoint());
  s.loaded[key] = h;
  s.shared.insert(h);
  return h;
}

}  // namespace

void defaultSetCursor(Window* w) {
  // A class without a cursor leaves the current one showing.
  if (w && w->cls->wc.hCursor) SetCursor(w->cls->wc.hCursor);
}

}  // namespace user

HCURSOR LoadCursor(HINSTANCE hinst, LPCSTR lpszCursor) {
  return user::guarded<HCURSOR>(nullptr, [&]() -> HCURSOR {
    std::optional<UINT> id = user::resourceId(lpszCursor);
    if (!id) return nullptr;
    if (!hinst) return user::isSystemCursorId(*id) ? user::systemCursor(*id) : nullptr;
    return user::loadPicture(hinst, *id, true);
  });
}

BOOL DestroyCursor(HCURSOR hcur) {
  auto& s = user::state();
  if (!hcur || s.shared.count(hcur)) return FALSE;
  // Without this, SetCursor and GetCursor would return the freed handle, and a new cursor given
  // the same handle value would be taken for the current one and not applied.
  if (s.current == hcur) s.current = nullptr;
  gdi::destroyIcon(hcur);
  return TRUE;
}

HCURSOR SetCursor(HCURSOR hcur) {
  return user::guarded<HCURSOR>(nullptr, [&] {
    auto& s = user::state();
    HCURSOR previous = s.current;
    if (hcur != previous) {
      s.current = hcur;
      user::applyCursor(hcur);
    }
    return previous;
  });
}

HCURSOR GetCursor() { return user::state().current; }

HICON LoadIcon(HINSTANCE hinst, LPCSTR lpszIcon) {
  return user::guarded<HICON>(nullptr, [&]() -> HICON {
    std::optional<UINT> id = user::resourceId(lpszIcon);
    if (!id) return nullptr;
    // The system icons reuse the numbers 32512 to 32516 of the system cursors, but live in a map
    // of their own.
    if (!hinst) return (*id >= 32512 && *id <= 32516) ? user::systemIcon(*id) : nullptr;
    return user::loadPicture(hinst, *id, false);
  });
}

BOOL DestroyIcon(HICON hicon) {
  // NULL, the handle value 1 and shared handles are refused, so an owner may pass a loaded icon
  // here and nothing is freed.
  if (!hicon || hicon == reinterpret_cast<HICON>(1) || user::state().shared.count(hicon)) return FALSE;
  gdi::destroyIcon(hicon);
  return TRUE;
}

HWND SetCapture(HWND hwnd) {
  auto& s = user::state();
  HWND previous = GetCapture();
  user::Window* w = user::windowOf(hwnd);
  if (!w) return previous;
  s.capture = hwnd;
  if (!s.captureState) s.captureState.emplace();
  w->grabMouse();
  return previous;
}

void ReleaseCapture() {
  auto& s = user::state();
  if (user::Window* w = user::windowOf(s.capture)) w->releaseMouse();
  s.capture = nullptr;
  s.captureState.reset();
}

HWND GetCapture() {
  auto& s = user::state();
  return user::windowOf(s.capture) ? s.capture : nullptr;
}
