// Drop handles: the dropped paths and the drop point, owned by the program until DragFinish.
#include <cstring>
#include <mutex>
#include <set>

#include "shell/drop_p.h"
#include "shell/shell.h"

namespace shell {
namespace {

struct Drop {
  std::vector<std::string> paths;
  POINT point;
  bool inClient;
};

std::mutex g_mutex;
std::set<HWND> g_accepting;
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
  std::lock_guard lock(g_mutex);
  return g_accepting.count(hwnd) != 0;
}

}  // namespace shell

using namespace shell;

void DragAcceptFiles(HWND hwnd, BOOL fAccept) {
  std::lock_guard lock(g_mutex);
  if (fAccept) {
    g_accepting.insert(hwnd);
  } else {
    g_accepting.erase(hwnd);
  }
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
