// Window handles: the table from 16-bit handles to windows, and the lookups over it.
#include <algorithm>
#include <deque>
#include <unordered_map>

#include "user/handles_p.h"
#include "user/user_p.h"
#include "user/window_p.h"

namespace user {
namespace {

// Window handles: 16-bit values (even, from 0x10), freed ones reused oldest first.
struct HandleTable {
  std::unordered_map<std::uintptr_t, Window*> windows;
  // Kept beside the map because an unordered_map has no usable order; the list functions below
  // walk this one.
  std::vector<Window*> order;  // creation order
  std::deque<std::uintptr_t> freed;
  std::uintptr_t next = 0x10;
};

HandleTable& table() {
  static HandleTable t;
  return t;
}

}  // namespace

HWND allocateHandle(Window* w) {
  auto& t = table();
  std::uintptr_t v = 0;
  // Fresh values run out before any freed one is reused, so a stale handle stays unknown for as
  // long as possible. The last fresh value is 0xFFFE; next then stands at 0x10000 and this branch
  // is closed for good.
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
  // Only a handle still in the table is queued for reuse. A second call for the same window
  // therefore can't queue it twice, which would later give one value to two windows.
  if (t.windows.erase(v)) t.freed.push_back(v);
  t.order.erase(std::remove(t.order.begin(), t.order.end(), w), t.order.end());
}

Window* windowOf(HWND hwnd) {
  auto& t = table();
  auto it = t.windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
  // A dead window keeps its table entry until freeHandle, but lookups already treat it as gone.
  if (it == t.windows.end() || it->second->dead()) return nullptr;
  return it->second;
}

QWidget* widgetOf(HWND hwnd) { return windowOf(hwnd); }

Window* windowFor(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    // The nearest Window decides: if it is dead the answer is nullptr, even when a live one lies
    // further up.
    if (auto* win = dynamic_cast<Window*>(w)) return win->dead() ? nullptr : win;
  }
  return nullptr;
}

HWND handleFor(QWidget* widget) {
  Window* w = windowFor(widget);
  return w ? w->hwnd : nullptr;
}

// The result is a copy, so windows created or destroyed during a caller's loop don't disturb it,
// though a pointer in it can go stale.
std::vector<Window*> allWindows() {
  std::vector<Window*> out;
  for (Window* w : table().order) {
    if (!w->dead()) out.push_back(w);
  }
  return out;
}

std::vector<Window*> childrenOf(Window* parent) {
  std::vector<Window*> out;
  for (Window* w : table().order) {
    if (!w->dead() && w->isChild() && w->parentWidget() == parent) out.push_back(w);
  }
  return out;
}

std::vector<Window*> topLevelWindows() {
  std::vector<Window*> out;
  for (Window* w : table().order) {
    if (!w->dead() && !w->isChild()) out.push_back(w);
  }
  return out;
}

}  // namespace user
