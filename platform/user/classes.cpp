// Window classes: the program's (RegisterClass) and the predefined control and dialog classes.
#include <cstring>
#include <list>

#include "host/text_p.h"
#include "user/class_p.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/window_p.h"

namespace user {
namespace {

// Keeps the predefined and the program's window classes in one process-wide list and answers name
// lookups from it. Both RegisterClass and findClass first make sure the predefined classes are in
// the list. Windows point straight at their entry, so the container must keep addresses stable as
// it grows, which std::list does.
std::list<WindowClass>& classes() {
  static std::list<WindowClass> c;
  return c;
}

// Ignores case by the Windows-1252 mapping, so "Button" matches "BUTTON"; a null name matches
// nothing.
bool sameName(const std::string& a, LPCSTR b) {
  if (!b || a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AnsiUpperChar(a[i]) != AnsiUpperChar(b[i])) return false;
  }
  return true;
}

void addSystem(const char* name, ClassKind kind, WNDPROC proc, UINT style, HCURSOR cursor, HBRUSH brush) {
  WindowClass c;
  c.name = name;
  c.kind = kind;
  c.system = true;
  c.wc.style = style | CS_GLOBALCLASS;
  c.wc.lpfnWndProc = proc;
  c.wc.hCursor = cursor;
  c.wc.hbrBackground = brush;
  // The name lives in WindowClass::name; GetClassInfo fills this pointer in for its caller.
  c.wc.lpszClassName = nullptr;
  classes().push_back(std::move(c));
}

}  // namespace

void ensureSystemClasses() {
  static bool done = false;
  if (done) return;
  // Set before the work, so that a nested call returns at once instead of adding the classes
  // twice.
  done = true;
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR ibeam = LoadCursor(nullptr, IDC_IBEAM);
  addSystem("BUTTON", ClassKind::button, ButtonProc, CS_DBLCLKS, arrow, nullptr);
  addSystem("EDIT", ClassKind::edit, EditProc, CS_DBLCLKS, ibeam, nullptr);
  addSystem("STATIC", ClassKind::statik, StaticProc, 0, arrow, nullptr);
  addSystem("LISTBOX", ClassKind::listbox, ListBoxProc, CS_DBLCLKS, arrow, nullptr);
  addSystem("COMBOBOX", ClassKind::combobox, ComboBoxProc, CS_DBLCLKS, arrow, nullptr);
  addSystem("#32770", ClassKind::dialog, DefDlgProc, CS_SAVEBITS, arrow, nullptr);
}

const WindowClass* findClass(LPCSTR name, HINSTANCE hinst) {
  ensureSystemClasses();
  if (!name) return nullptr;
  // The program's own classes first, then global ones.
  const WindowClass* global = nullptr;
  // A class registered by hinst itself wins at once, even when a predefined or global one stands
  // earlier in the list. Failing that, the first entry of that name is returned.
  for (const WindowClass& c : classes()) {
    if (!sameName(c.name, name)) continue;
    if (!c.system && c.wc.hInstance == hinst) return &c;
    if (!global && (c.system || (c.wc.style & CS_GLOBALCLASS))) global = &c;
    if (!global && !c.system) global = &c;
  }
  return global;
}

}  // namespace user

ATOM RegisterClass(const WNDCLASS* lpwc) {
  return user::guarded<ATOM>(0, [&]() -> ATOM {
    user::ensureSystemClasses();
    if (!lpwc || !lpwc->lpszClassName || !*lpwc->lpszClassName || !lpwc->lpfnWndProc) return 0;
    // Predefined names are refused to everyone; other names only to the instance that already has
    // them, so two instances may each register the same name.
    for (const user::WindowClass& c : user::classes()) {
      if (user::sameName(c.name, lpwc->lpszClassName) && (c.system || c.wc.hInstance == lpwc->hInstance))
        return 0;
    }
    user::WindowClass c;
    c.name = lpwc->lpszClassName;
    c.wc = *lpwc;
    c.wc.lpszClassName = nullptr;
    // The menu name may be a temporary string.
    static std::list<std::string> menuNames;
    if (lpwc->lpszMenuName && !IS_INTRESOURCE(lpwc->lpszMenuName)) {
      menuNames.push_back(lpwc->lpszMenuName);
      // A list node never moves, so this pointer stays good as more names are added. Integer
      // resource names are kept as they are.
      c.wc.lpszMenuName = menuNames.back().c_str();
    }
    user::classes().push_back(std::move(c));
    // With the six predefined classes in the list, the first program class makes the size 7 and
    // the atom 0xC007.
    return static_cast<ATOM>(0xC000 + user::classes().size());
  });
}

BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hinst) {
  auto& list = user::classes();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->system || !user::sameName(it->name, lpszClassName) || it->wc.hInstance != hinst) continue;
    // A window in use holds a pointer to this entry, which erasing would leave dangling.
    for (user::Window* w : user::allWindows()) {
      if (w->cls == &*it) return FALSE;
    }
    list.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL GetClassInfo(HINSTANCE hinst, LPCSTR lpszClassName, LPWNDCLASS lpwc) {
  const user::WindowClass* c = user::findClass(lpszClassName, hinst);
  if (!c || !lpwc) return FALSE;
  *lpwc = c->wc;
  lpwc->lpszClassName = lpszClassName;
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR lpszClassName, int cchClassName) {
  user::Window* w = user::windowOf(hwnd);
  if (!w || !lpszClassName || cchClassName <= 0) return 0;
  // One byte is kept for the terminator: a buffer of 4 gets "BUT" from "BUTTON", and 3 is
  // returned.
  std::size_t n = std::min(w->cls->name.size(), static_cast<std::size_t>(cchClassName - 1));
  std::memcpy(lpszClassName, w->cls->name.data(), n);
  lpszClassName[n] = 0;
  return static_cast<int>(n);
}
