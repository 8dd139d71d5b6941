// Window handles: 16-bit values, as on the classic system, so messages can pack them into a word
// of a parameter; each names one live widget.
#include <QPointer>
#include <deque>
#include <unordered_map>

#include "user/user_p.h"

namespace user {
namespace {

struct HandleTable {
  std::unordered_map<std::uintptr_t, QPointer<QWidget>> widgets;
  std::deque<std::uintptr_t> freed;
  std::uintptr_t next = 0x10;
};

HandleTable& table() {
  static HandleTable t;
  return t;
}

}  // namespace

QWidget* widgetOf(HWND hwnd) {
  auto& t = table();
  auto it = t.widgets.find(reinterpret_cast<std::uintptr_t>(hwnd));
  return it == t.widgets.end() ? nullptr : it->second.data();
}

}  // namespace user
