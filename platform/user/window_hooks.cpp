// The window creation hook (WH_CBT).
#include <memory>
#include <vector>

#include "user/hooks_p.h"
#include "user/window_p.h"

namespace user {
namespace {
struct HookEntry {
  HOOKPROC proc;
};
std::vector<std::unique_ptr<HookEntry>>& cbtHooks() {
  static std::vector<std::unique_ptr<HookEntry>> hooks;
  return hooks;
}
}  // namespace

LRESULT callCbt(int code, WPARAM wParam, LPARAM lParam) {
  // Copy: a hook may unhook itself.
  std::vector<HOOKPROC> procs;
  for (auto it = cbtHooks().rbegin(); it != cbtHooks().rend(); ++it) procs.push_back((*it)->proc);
  for (HOOKPROC p : procs) {
    if (LRESULT r = p(code, wParam, lParam)) return r;
  }
  return 0;
}

}  // namespace user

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
