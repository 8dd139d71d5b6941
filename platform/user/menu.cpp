// Menus on QMenuBar and QMenu, built from a model of classic menu items so that the programs'
// update handlers (WM_INITMENUPOPUP) change what is shown; accelerator tables.
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "host/modal_p.h"
#include "host/text_p.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/menu_p.h"
#include "user/resource_p.h"
#include "user/window_p.h"

namespace user {
namespace {

// Holds each menu as a list of items that the API calls edit, and rebuilds the Qt widgets from it.
// A handle is the menu's address, accepted only while it is in the live set, so code that has sent
// a message looks its menus and windows up again. When a popup opens, the owner gets the init
// messages first and the popup is refilled from what its handlers left. A chosen item posts
// WM_COMMAND; an accelerator goes through the same init messages before it sends its command.
struct Menu;

struct MenuItem {
  UINT flags = 0;
  UINT_PTR id = 0;
  std::string text;
  // Belongs to the item: freeing the menu that holds the item frees the popup too.
  Menu* popup = nullptr;
};

struct Menu {
  std::vector<MenuItem> items;
  bool isPopup = false;
  HWND bar = nullptr;  // the window showing it as its menu bar
  // Becomes null by itself when Qt deletes the widget along with its parent, so it can be tested
  // before use.
  QPointer<QMenu> qmenu;
  // The window that the actions of qmenu report to; another owner needs a new QMenu.
  HWND qmenuOwner = nullptr;
};

std::set<Menu*>& liveMenus() {
  static std::set<Menu*> menus;
  return menus;
}

// Compares the address without reading through it, so NULL and the handle of a freed menu both
// give nullptr.
Menu* menuOf(HMENU h) {
  auto* m = reinterpret_cast<Menu*>(h);
  return liveMenus().count(m) ? m : nullptr;
}

HMENU handleOf(Menu* m) { return reinterpret_cast<HMENU>(m); }

Menu* newMenu(bool popup) {
  auto* m = new Menu;
  m->isPopup = popup;
  liveMenus().insert(m);
  return m;
}

// Frees a menu and the popups below it. Leaving the live set comes first, so a menu that is
// reached a second time is skipped before its memory is touched.
void freeMenu(Menu* m) {
  if (!liveMenus().erase(m)) return;
  for (MenuItem& i : m->items) {
    if (i.popup) freeMenu(i.popup);
  }
  // Deleted later, not at once, as a handler called from this widget's own aboutToShow signal may
  // be what frees the menu.
  if (m->qmenu) m->qmenu->deleteLater();
  delete m;
}

// The item an ID or position names, searching popups when by command.
struct Found {
  Menu* menu = nullptr;
  std::size_t index = 0;
};

// By position looks at this menu alone; by command goes depth first through the popups, and the
// first match wins. Separators and popup items never match an ID. The result names the menu that
// directly holds the item, so callers edit and refresh that one: command 10 second in the first
// popup gives that popup and index 1.
Found findItem(Menu* m, UINT idItem, UINT flags) {
  if (!m) return {};
  if (flags & MF_BYPOSITION) return idItem < m->items.size() ? Found{m, idItem} : Found{};
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    if (!it.popup && !(it.flags & MF_SEPARATOR) && it.id == idItem) return {m, i};
    if (it.popup) {
      if (Found f = findItem(it.popup, idItem, flags); f.menu) return f;
    }
  }
  return {};
}

// The popups from m down to the one holding command id, with each one's position.
bool pathTo(Menu* m, UINT id, std::vector<std::pair<Menu*, int>>& path) {
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    if (!it.popup) {
      // Adds nothing to the path: a command directly on the bar succeeds with an empty one, and
      // one in the popup at 4 inside the popup at 1 gives those two popups with 1 and 4.
      if (it.id == id && !(it.flags & MF_SEPARATOR)) return true;
      continue;
    }
    path.emplace_back(it.popup, static_cast<int>(i));
    if (pathTo(it.popup, id, path)) return true;
    // Undoes the step into a popup that does not hold the command, so that the path keeps only
    // real ancestors.
    path.pop_back();
  }
  return false;
}

void fillQMenu(Menu* m, QMenu* q, HWND owner);

// Lets the program update a popup just before it shows.
void onAboutToShow(Menu* m, HWND owner) {
  Window* w = windowOf(owner);
  if (!w || !menuOf(handleOf(m))) return;
  // Where the popup sits in its parent menu.
  int index = 0;
  bool topLevel = false;
  // A menu keeps no link to its parent, so all live menus are searched. A popup that is in none of
  // them, such as one for TrackPopupMenu, keeps index 0.
  for (Menu* parent : liveMenus()) {
    for (std::size_t i = 0; i < parent->items.size(); ++i) {
      if (parent->items[i].popup == m) {
        index = static_cast<int>(i);
        topLevel = parent->bar == owner;
      }
    }
  }
  // Only a popup directly on the owner's bar announces the menu as a whole; the ones nested in it
  // send WM_INITMENUPOPUP alone.
  if (topLevel && w->menu) w->send(WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
  // The handler may have destroyed the window, and w must not be used then.
  if (!windowOf(owner)) return;
  w->send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handleOf(m)), MAKELPARAM(WORD(index), 0));
  // Checks all three again after the second handler. The refill is needed here because refresh
  // passes over a popup that is not yet visible, so the handler's changes are only in the model.
  if (windowOf(owner) && menuOf(handleOf(m)) && m->qmenu) fillQMenu(m, m->qmenu, owner);
}

// The program is in a modal state while one of its menus is on screen: a menu-bar menu runs in
// the program's own loop, so without it a shell-open command would run with the menu up. The
// state watches the menu's own show and hide, and ends with it if the menu goes away open.
class OpenMenuState : public QObject {
 public:
  explicit OpenMenuState(QMenu* menu) : QObject(menu) { menu->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // A show while the scope is already held must not start another.
    if (e->type() == QEvent::Show && !modal_) modal_.emplace();
    if (e->type() == QEvent::Hide) modal_.reset();
    // Only watches: the menu still has to get its own events.
    return false;
  }

 private:
  std::optional<host::ModalScope> modal_;
};

// Gives the widget for a menu, made on first use and kept for the same owner. A new owner gets a
// new widget, since the actions and the signal below hold the owner's handle. Filling it makes the
// widgets of nested popups as well, through addItem.
QMenu* qmenuFor(Menu* m, HWND owner, QWidget* parent) {
  if (m->qmenu && m->qmenuOwner == owner) return m->qmenu;
  if (m->qmenu) m->qmenu->deleteLater();
  m->qmenu = new QMenu(parent);
  m->qmenuOwner = owner;
  new OpenMenuState(m->qmenu);
  // The widget is also the connection's context, so the connection ends with it. The captured m
  // may be freed while the widget still waits for deletion; onAboutToShow checks for that.
  QObject::connect(m->qmenu, &QMenu::aboutToShow, m->qmenu, [m, owner] { onAboutToShow(m, owner); });
  fillQMenu(m, m->qmenu, owner);
  return m->qmenu;
}

void styleAction(QAction* a, const MenuItem& item) {
  a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
  if (item.flags & MF_CHECKED) {
    // Must come first: Qt ignores setChecked on an action that is not checkable.
    a->setCheckable(true);
    a->setChecked(true);
  }
}

// The target is a QMenu or a QMenuBar, so one of the two casts succeeds and decides which calls
// are made.
void addItem(QWidget* target, const MenuItem& item, HWND owner) {
  auto* asMenu = qobject_cast<QMenu*>(target);
  auto* asBar = qobject_cast<QMenuBar*>(target);
  if (item.flags & MF_SEPARATOR) {
    if (asMenu) asMenu->addSeparator();
    if (asBar) asBar->addSeparator();
    return;
  }
  QString text = host::fromAnsi(item.text);
  QAction* a = nullptr;
  if (item.popup) {
    QMenu* sub = qmenuFor(item.popup, owner, target);
    sub->setTitle(text);
    a = asMenu ? asMenu->addMenu(sub) : asBar->addMenu(sub);
  } else {
    a = asMenu ? asMenu->addAction(text) : asBar->addAction(text);
    UINT_PTR id = item.id;
    // The owner and ID are copied, as the item may move or go when the model changes. Posting lets
    // the command run from the message queue and not inside Qt's signal.
    QObject::connect(a, &QAction::triggered, a, [owner, id] { PostMessage(owner, WM_COMMAND, id, 0); });
  }
  styleAction(a, item);
}

void fillQMenu(Menu* m, QMenu* q, HWND owner) {
  // Removes the submenus' actions but leaves their QMenu objects, which qmenuFor then hands out
  // again.
  q->clear();
  for (const MenuItem& item : m->items) addItem(q, item, owner);
}

void rebuildBar(Window* w) {
  Menu* m = menuOf(w->menu);
  if (!w->menuBar || !m) return;
  w->menuBar->clear();
  for (const MenuItem& item : m->items) addItem(w->menuBar, item, w->hwnd);
  // The new items may change the room the bar takes, so the window is laid out again.
  w->layoutChrome();
}

// Shows a change at once where the menu is on screen; hidden popups are rebuilt when they open.
void refresh(Menu* m) {
  if (m->bar) {
    if (Window* w = windowOf(m->bar)) rebuildBar(w);
  }
  if (m->qmenu && m->qmenu->isVisible()) fillQMenu(m, m->qmenu, m->qmenuOwner);
}

// Builds one level from the flat resource list. The index is shared with the recursive calls: a
// popup's call consumes its items up to the one marked MF_END, and this level goes on after it.
// With a popup at 0, its items at 1 and 2 (the last marked) and a marked item at 3, the inner call
// returns with i at 3 and that item ends the outer level.
Menu* parseLevel(std::span<const MENU_ITEM> items, std::size_t& i, bool popup) {
  Menu* m = newMenu(popup);
  while (i < items.size()) {
    const MENU_ITEM& src = items[i++];
    MenuItem item;
    item.flags = src.flags & ~MF_END;
    item.id = src.id;
    item.text = src.text ? src.text : "";
    if (src.flags & MF_POPUP) item.popup = parseLevel(items, i, true);
    m->items.push_back(std::move(item));
    // Tested after the recursion, so that a popup which is the last of its level still gets its
    // own items first. The mark is read from the source, as the copy has lost it.
    if (src.flags & MF_END) break;
  }
  return m;
}

MenuItem makeItem(UINT flags, UINT_PTR idNewItem, LPCSTR text) {
  MenuItem item;
  // Drops the bits that say what the call does or how it finds an item; what stays describes the
  // item itself.
  item.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE | MF_END);
  if (flags & MF_POPUP) {
    // With MF_POPUP the ID parameter carries a menu handle; one that is not live leaves the item
    // without a popup.
    item.popup = menuOf(reinterpret_cast<HMENU>(idNewItem));
  } else {
    item.id = idNewItem;
  }
  if (!(flags & MF_SEPARATOR) && text) item.text = text;
  return item;
}

UINT stateOf(const MenuItem& item) {
  UINT s = item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK |
                         MF_MENUBARBREAK | MF_HELP);
  // A popup's item count goes above the low byte: 3 items add 0x300.
  if (item.popup) s |= static_cast<UINT>(item.popup->items.size()) << 8;
  return s;
}

}  // namespace

// Makes hmenu the window's menu bar, or takes the bar away when it is NULL or not live. The menu
// shown before is only detached, not freed, and stays with whoever holds its handle.
void attachMenuBar(Window* w, HMENU hmenu) {
  Menu* m = menuOf(hmenu);
  // Without this, later changes to the old menu would still rebuild this window's bar.
  if (Menu* old = menuOf(w->menu)) old->bar = nullptr;
  w->menu = m ? hmenu : nullptr;
  if (!m) {
    // Hidden and kept, so the next menu reuses the widget.
    if (w->menuBar) w->menuBar->hide();
    w->layoutChrome();
    return;
  }
  m->bar = w->hwnd;
  if (!w->menuBar) {
    w->menuBar = new QMenuBar(w);
    // Keeps the bar inside the window, where the window's own layout places it.
    w->menuBar->setNativeMenuBar(false);
  }
  w->menuBar->show();
  rebuildBar(w);
}

// The menu of a destroyed window goes with it, as the classic system frees it.
void destroyMenuBar(Window* w) {
  if (Menu* m = menuOf(w->menu)) freeMenu(m);
  w->menu = nullptr;
}

}  // namespace user

using user::Menu;
using user::menuOf;

// Each call builds a separate menu, so a change to one does not show in another loaded from the
// same resource. NULL when the name gives no ID or the module has no such menu.
HMENU LoadMenu(HINSTANCE hinst, LPCSTR lpszMenuName) {
  return user::guarded<HMENU>(nullptr, [&]() -> HMENU {
    std::optional<UINT> id = user::resourceId(lpszMenuName);
    const MENU_RESOURCE* r = id ? user::findMenu(hinst, *id) : nullptr;
    if (!r) return nullptr;
    std::size_t i = 0;
    return user::handleOf(user::parseLevel(r->items, i, false));
  });
}

HMENU CreateMenu() { return user::handleOf(user::newMenu(false)); }
HMENU CreatePopupMenu() { return user::handleOf(user::newMenu(true)); }

BOOL DestroyMenu(HMENU hmenu) {
  Menu* m = menuOf(hmenu);
  if (!m) return FALSE;
  // Detached before it is freed, so that the window hides its bar and forgets the handle.
  if (user::Window* w = user::windowOf(m->bar); w && w->menu == hmenu) user::attachMenuBar(w, nullptr);
  user::freeMenu(m);
  return TRUE;
}

BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT_PTR idNewItem, LPCSTR lpszNewItem) {
  Menu* m = menuOf(hmenu);
  if (!m) return FALSE;
  // A popup given here belongs to this menu from now on and is freed with it.
  m->items.push_back(user::makeItem(fuFlags, idNewItem, lpszNewItem));
  user::refresh(m);
  return TRUE;
}

BOOL InsertMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT_PTR idNewItem, LPCSTR lpszNewItem) {
  Menu* m = menuOf(hmenu);
  if (!m) return FALSE;
  user::Found f = user::findItem(m, idItem, fuFlags);
  // An item found by command may sit in a nested popup, and the new one then goes in front of it
  // there. When nothing is found it goes to the end of the menu passed in: position 7 of 3 items
  // inserts at 3.
  Menu* target = f.menu ? f.menu : m;
  std::size_t at = f.menu ? f.index : target->items.size();
  target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(at),
                       user::makeItem(fuFlags, idNewItem, lpszNewItem));
  user::refresh(target);
  return TRUE;
}

BOOL ModifyMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT_PTR idNewItem, LPCSTR lpszNewItem) {
  user::Found f = user::findItem(menuOf(hmenu), idItem, fuFlags);
  if (!f.menu) return FALSE;
  user::MenuItem& item = f.menu->items[f.index];
  // Replaces the whole item, so state that is not in fuFlags is lost: a checked item modified
  // without MF_CHECKED comes out unchecked.
  user::MenuItem replacement = user::makeItem(fuFlags, idNewItem, lpszNewItem);
  // Done before the assignment below overwrites the pointer, when a popup item turns into a plain
  // one.
  if (item.popup && item.popup != replacement.popup && !(fuFlags & MF_POPUP)) user::freeMenu(item.popup);
  item = std::move(replacement);
  user::refresh(f.menu);
  return TRUE;
}

namespace {
// Does the work of DeleteMenu, which frees the item's popup, and of RemoveMenu, which leaves it
// live under its handle for the program to use again.
BOOL removeItem(HMENU hmenu, UINT idItem, UINT fuFlags, bool destroyPopup) {
  user::Found f = user::findItem(menuOf(hmenu), idItem, fuFlags);
  if (!f.menu) return FALSE;
  // Read before the erase destroys the item.
  Menu* popup = f.menu->items[f.index].popup;
  f.menu->items.erase(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index));
  if (destroyPopup && popup) user::freeMenu(popup);
  user::refresh(f.menu);
  return TRUE;
}
}  // namespace

BOOL DeleteMenu(HMENU hmenu, UINT idItem, UINT fuFlags) { return removeItem(hmenu, idItem, fuFlags, true); }
BOOL RemoveMenu(HMENU hmenu, UINT idItem, UINT fuFlags) { return removeItem(hmenu, idItem, fuFlags, false); }

// The flags carry both the way to find the item and its new state. Returns the gray and disabled
// bits as they were, or -1 when there is no such item.
BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable) {
  user::Found f = user::findItem(menuOf(hmenu), idEnableItem, uEnable);
  if (!f.menu) return -1;
  user::MenuItem& item = f.menu->items[f.index];
  BOOL previous = static_cast<BOOL>(item.flags & (MF_GRAYED | MF_DISABLED));
  UINT wanted = uEnable & (MF_GRAYED | MF_DISABLED);
  // Update handlers often set a state that already holds; skipping those avoids a rebuild.
  if (previous != static_cast<BOOL>(wanted)) {
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | wanted;
    user::refresh(f.menu);
  }
  return previous;
}

// Works as EnableMenuItem does, for the check mark: the old mark or -1 comes back, and only a real
// change is redrawn.
DWORD CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck) {
  user::Found f = user::findItem(menuOf(hmenu), idCheckItem, uCheck);
  if (!f.menu) return static_cast<DWORD>(-1);
  user::MenuItem& item = f.menu->items[f.index];
  DWORD previous = item.flags & MF_CHECKED;
  item.flags = (item.flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
  if (previous != (uCheck & MF_CHECKED)) user::refresh(f.menu);
  return previous;
}

UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags) {
  user::Found f = user::findItem(menuOf(hmenu), idItem, fuFlags);
  return f.menu ? user::stateOf(f.menu->items[f.index]) : static_cast<UINT>(-1);
}

// Copies the text as stored, with its & and any tab. Without a buffer it returns the full length;
// otherwise it cuts the text to leave room for the NUL, so "Options" with cbMax 5 gives "Opti" and
// 4.
int GetMenuString(HMENU hmenu, UINT idItem, LPSTR lpsz, int cbMax, UINT fuFlags) {
  user::Found f = user::findItem(menuOf(hmenu), idItem, fuFlags);
  if (!f.menu) return 0;
  const std::string& text = f.menu->items[f.index].text;
  if (!lpsz || cbMax <= 0) return static_cast<int>(text.size());
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(cbMax - 1));
  std::memcpy(lpsz, text.data(), n);
  lpsz[n] = 0;
  return static_cast<int>(n);
}

HMENU GetSubMenu(HMENU hmenu, int nPos) {
  Menu* m = menuOf(hmenu);
  if (!m || nPos < 0 || static_cast<std::size_t>(nPos) >= m->items.size()) return nullptr;
  return m->items[static_cast<std::size_t>(nPos)].popup
             ? user::handleOf(m->items[static_cast<std::size_t>(nPos)].popup)
             : nullptr;
}

int GetMenuItemCount(HMENU hmenu) {
  Menu* m = menuOf(hmenu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

// -1 stands for a popup item as well as a bad position; a separator gives 0.
UINT GetMenuItemID(HMENU hmenu, int nPos) {
  Menu* m = menuOf(hmenu);
  if (!m || nPos < 0 || static_cast<std::size_t>(nPos) >= m->items.size()) return static_cast<UINT>(-1);
  const user::MenuItem& item = m->items[static_cast<std::size_t>(nPos)];
  if (item.popup) return static_cast<UINT>(-1);
  return (item.flags & MF_SEPARATOR) ? 0 : static_cast<UINT>(item.id);
}

HMENU GetMenu(HWND hwnd) {
  user::Window* w = user::windowOf(hwnd);
  // A handle whose menu has been freed is reported as no menu.
  return w && menuOf(w->menu) ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU hmenu) {
  return user::guarded<BOOL>(FALSE, [&] {
    user::Window* w = user::windowOf(hwnd);
    // Refuses child windows and handles that are not live; NULL is allowed and removes the bar.
    if (!w || w->isChild() || (hmenu && !menuOf(hmenu))) return FALSE;
    user::attachMenuBar(w, hmenu);
    return TRUE;
  });
}

void DrawMenuBar(HWND hwnd) {
  if (user::Window* w = user::windowOf(hwnd)) user::rebuildBar(w);
}

// The system menu has nothing to show on this desktop (the window system draws its own); a
// menu of its own per window is kept so that programs can look at and change it.
HMENU GetSystemMenu(HWND hwnd, BOOL fRevert) {
  static std::map<HWND, Menu*> menus;
  if (!user::windowOf(hwnd)) return nullptr;
  // A reference into the map, so the assignments below update the window's entry; a first call
  // starts with a null one.
  Menu*& m = menus[hwnd];
  // The program may have destroyed the menu through its handle; a new one is then made below.
  if (m && !menuOf(user::handleOf(m))) m = nullptr;
  // Drops the program's changes and returns NULL; the next call without fRevert builds the
  // standard items anew.
  if (fRevert) {
    if (m) user::freeMenu(m);
    m = nullptr;
    return nullptr;
  }
  if (!m) {
    m = user::newMenu(true);
    m->items.push_back(user::makeItem(MF_STRING, SC_RESTORE, "&Restore"));
    m->items.push_back(user::makeItem(MF_STRING, SC_MINIMIZE, "Mi&nimize"));
    m->items.push_back(user::makeItem(MF_STRING, SC_MAXIMIZE, "Ma&ximize"));
    m->items.push_back(user::makeItem(MF_SEPARATOR, 0, nullptr));
    m->items.push_back(user::makeItem(MF_STRING, SC_CLOSE, "&Close\tAlt+F4"));
  }
  return user::handleOf(m);
}

BOOL TrackPopupMenu(HMENU hmenu, UINT fuFlags, int x, int y, int, HWND hwnd, const RECT*) {
  return user::guarded<BOOL>(FALSE, [&] {
    Menu* m = menuOf(hmenu);
    user::Window* w = user::windowOf(hwnd);
    if (!m || !w) return FALSE;
    QMenu* q = user::qmenuFor(m, hwnd, w);
    // Takes screen coordinates and returns once the popup has closed. The choice arrives as a
    // posted WM_COMMAND, so TRUE does not mean that anything was chosen.
    q->exec(QPoint(x, y));
    return TRUE;
  });
}

//
// Accelerators.
//
namespace user {
namespace {
struct AccelTable {
  std::vector<ACCEL> entries;
};
// NOTE: never destroyed, as the tables loaded from resources live as long as the program.
std::set<AccelTable*>& liveTables() {
  static auto* t = new std::set<AccelTable*>;
  return *t;
}
}  // namespace
}  // namespace user

HACCEL LoadAccelerators(HINSTANCE hinst, LPCSTR lpszTableName) {
  static auto& cache = *new std::map<std::pair<HINSTANCE, UINT>, user::AccelTable*>;
  std::optional<UINT> id = user::resourceId(lpszTableName);
  const ACCEL_RESOURCE* r = id ? user::findAccelerators(hinst, *id) : nullptr;
  if (!r) return nullptr;
  // One table for each module and ID, so loading again gives the same handle.
  user::AccelTable*& t = cache[{hinst, *id}];
  if (!t) {
    t = new user::AccelTable{{r->entries.begin(), r->entries.end()}};
    user::liveTables().insert(t);
  }
  return reinterpret_cast<HACCEL>(t);
}

namespace user {
namespace {
// Finds the first entry a key message fits. Key-down messages are held against virtual-key entries
// only, character messages against the others only.
const ACCEL* matchAccel(const AccelTable& t, const MSG& m) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool virtKey = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
  // In a character message without the system form, bit 29 of lParam tells that Alt was down.
  bool alt =
      m.message == WM_SYSKEYDOWN || m.message == WM_SYSCHAR || (static_cast<DWORD>(m.lParam) & (1u << 29));
  for (const ACCEL& a : t.entries) {
    bool wantsAlt = (a.fVirt & FALT) != 0;
    if (virtKey && (a.fVirt & FVIRTKEY)) {
      // The modifiers must match exactly: Ctrl+Shift+S does not fire an entry for Ctrl+S.
      if (a.key == m.wParam && wantsAlt == alt && bool(a.fVirt & FSHIFT) == shift &&
          bool(a.fVirt & FCONTROL) == ctrl) {
        return &a;
      }
    } else if (!virtKey && !(a.fVirt & FVIRTKEY)) {
      // Shift and Ctrl are not compared, as they have already shaped the character.
      if (a.key == m.wParam && wantsAlt == alt) return &a;
    }
  }
  return nullptr;
}
}  // namespace
}  // namespace user

// Returns 1 when the key has been used up, and the program's loop must then not dispatch the
// message; 0 leaves it to normal handling.
int TranslateAccelerator(HWND hwnd, HACCEL haccl, LPMSG lpmsg) {
  return user::guarded<int>(0, [&] {
    auto* t = reinterpret_cast<user::AccelTable*>(haccl);
    user::Window* w = user::windowOf(hwnd);
    // The table is looked up by address before anything is read from it, so an unknown handle only
    // gives 0.
    if (!w || !lpmsg || !user::liveTables().count(t)) return 0;
    UINT m = lpmsg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR) return 0;
    const ACCEL* a = user::matchAccel(*t, *lpmsg);
    if (!a) return 0;
    WORD cmd = a->cmd;
    // Like opening the menu: its update handlers decide whether the command is available.
    if (Menu* bar = menuOf(GetMenu(hwnd)); bar && !IsIconic(hwnd)) {
      std::vector<std::pair<Menu*, int>> path;
      // A command that is not in the menu skips the init messages and is sent directly.
      if (user::pathTo(bar, cmd, path)) {
        SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(hwnd)), 0);
        for (auto& [popup, index] : path) {
          // The path was collected before the handlers ran, and one of them may have freed a popup
          // further down.
          if (!menuOf(user::handleOf(popup))) break;
          SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(user::handleOf(popup)),
                      MAKELPARAM(WORD(index), 0));
        }
        // Asks for the window's menu again, as a handler may have replaced it, and reads the state
        // the handlers left.
        UINT state = GetMenuState(GetMenu(hwnd), cmd, MF_BYCOMMAND);
        // An unavailable command still uses up the key. One the handlers removed from the menu
        // gives -1 and is sent all the same.
        if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED))) return 1;
      }
    }
    // Sent, not posted, so the command is done when this returns. The 1 in the high word tells the
    // program it came from an accelerator; a menu choice has 0 there.
    SendMessage(hwnd, WM_COMMAND, cmd, MAKELPARAM(0, 1));
    return 1;
  });
}
