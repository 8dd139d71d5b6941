// Relations between windows: parents, owners, children and siblings.
#include <algorithm>
#include <functional>

#include "user/handles_p.h"
#include "user/user_p.h"
#include "user/window_p.h"

using user::Window;
using user::windowOf;

namespace user {

// Climbs through parentWidget() until it meets a window that is not a child. A top-level window
// comes back as itself, and null gives null.
Window* topLevelOf(Window* w) {
  while (w && w->isChild()) w = windowFor(w->parentWidget());
  return w;
}

}  // namespace user

HWND GetParent(HWND hwnd) {
  Window* w = windowOf(hwnd);
  if (!w) return nullptr;
  if (w->isChild()) return user::handleFor(w->parentWidget());
  // An owner is reported for WS_POPUP windows alone; for another owned top-level window this gives
  // null while GetWindow with GW_OWNER still returns the owner.
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND hwndChild, HWND hwndNewParent) {
  Window* w = windowOf(hwndChild);
  Window* p = windowOf(hwndNewParent);
  if (!w || !w->isChild() || !p) return nullptr;
  // Read before setParent, because GetParent follows the current parentWidget().
  HWND old = GetParent(hwndChild);
  // QWidget::setParent moves the widget to (0, 0) and hides it, so the position is saved here and
  // put back, and a WS_VISIBLE window is shown again. A child at (10, 20) stays at (10, 20), now
  // counted from the new parent.
  QPoint pos = w->pos();
  w->setParent(p);
  w->move(pos);
  if (w->style & WS_VISIBLE) w->show();
  return old;
}

BOOL IsChild(HWND hwndParent, HWND hwnd) {
  Window* w = windowOf(hwnd);
  // The comparison starts at the parent, so a window is not its own child, while a grandparent
  // matches on the second round.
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
  // std::find can miss, and the cases below dereference the iterator or step from it.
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
  // Handles are gathered first, each child ahead of its own descendants, so a callback may create
  // or destroy windows without disturbing the walk.
  std::vector<HWND> handles;
  std::function<void(Window*)> collect = [&](Window* p) {
    for (Window* c : user::childrenOf(p)) {
      handles.push_back(c->hwnd);
      collect(c);
    }
  };
  collect(w);
  for (HWND h : handles) {
    // A window destroyed by an earlier callback is skipped; a callback that returns zero stops the
    // enumeration.
    if (windowOf(h) && !lpEnumFunc(h, lParam)) return FALSE;
  }
  return TRUE;
}
