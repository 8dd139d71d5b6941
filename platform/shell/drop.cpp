// Drop handles: the dropped paths and the drop point, owned by the program until DragFinish.
#include <cstring>
#include <mutex>
#include <set>

#include "host/environment.h"
#include "shell/drop_p.h"
#include "shell/shell.h"
#include "user/user.h"
#include "user/user_p.h"

namespace shell {
namespace {

struct Drop {
  std::vector<std::string> paths;
  POINT point;
  bool inClient;
};

std::mutex g_mutex;
std::set<const Drop*> g_drops;

const Drop* dropOf(HDROP h) {
  auto* d = reinterpret_cast<const Drop*>(h);
  return g_drops.count(d) ? d : nullptr;
}

}  // namespace

HDROP makeDrop(std::vector<std::string> dosPaths, POINT point, bool inClientArea) {
  auto* d = new Drop{std::move(dosPaths), point, inClientArea};
  std::lock_guard lock(g_mutex);
  g_drops.insert(d);
  return reinterpret_cast<HDROP>(d);
}

bool acceptsDroppedFiles(HWND hwnd) {
  return IsWindow(hwnd) && (static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)) & WS_EX_ACCEPTFILES) != 0;
}

namespace {

// Files from a host file manager: their DOS paths (the drive that maps each, Z: for the rest),
// in the order the host gave them, posted to the window as WM_DROPFILES.
void deliverDrop(HWND hwnd, const std::vector<std::string>& hostPaths, POINT client) {
  std::vector<std::string> dosPaths;
  for (const std::string& path : hostPaths) {
    if (auto dos = host::toDosPath(path)) dosPaths.push_back(*dos);
  }
  if (dosPaths.empty()) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  bool inClient = client.x >= rc.left && client.x < rc.right && client.y >= rc.top && client.y < rc.bottom;
  HDROP drop = makeDrop(std::move(dosPaths), client, inClient);
  if (!PostMessage(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) DragFinish(drop);
}

}  // namespace

}  // namespace shell

using namespace shell;

// The style bit is the one record of a window's wish; the window layer checks it on every drag.
void DragAcceptFiles(HWND hwnd, BOOL fAccept) {
  if (!IsWindow(hwnd)) return;
  static std::once_flag installed;
  std::call_once(installed, [] { user::setFileDropHandler(deliverDrop); });
  DWORD ex = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  ex = fAccept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~WS_EX_ACCEPTFILES);
  SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(ex));
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cb) {
  std::lock_guard lock(g_mutex);
  const Drop* d = dropOf(hDrop);
  if (!d) return 0;
  if (iFile == 0xFFFF || iFile == 0xFFFFFFFFu) return static_cast<UINT>(d->paths.size());
  if (iFile >= d->paths.size()) return 0;
  const std::string& path = d->paths[iFile];
  if (!lpszFile) return static_cast<UINT>(path.size());
  if (cb == 0) return 0;
  std::size_t n = std::min<std::size_t>(path.size(), cb - 1);
  std::memcpy(lpszFile, path.data(), n);
  lpszFile[n] = '\0';
  return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP hDrop, POINT* lppt) {
  std::lock_guard lock(g_mutex);
  const Drop* d = dropOf(hDrop);
  if (!d || !lppt) return FALSE;
  *lppt = d->point;
  return d->inClient ? TRUE : FALSE;
}

void DragFinish(HDROP hDrop) {
  std::lock_guard lock(g_mutex);
  if (const Drop* d = dropOf(hDrop)) {
    g_drops.erase(d);
    delete d;
  }
}
