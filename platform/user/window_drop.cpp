// Files dropped from host file managers onto windows with WS_EX_ACCEPTFILES.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "host/modal_p.h"
#include "user/handles_p.h"
#include "user/user_p.h"
#include "user/window_p.h"

namespace user {

void Window::dragEnterEvent(QDragEnterEvent* e) {
  // Qt delivers the drop only if the drag was accepted on entry.
  if ((exStyle & WS_EX_ACCEPTFILES) && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

namespace {
FileDropHandler& dropHandlerSlot() {
  static FileDropHandler handler;
  return handler;
}
}  // namespace

void setFileDropHandler(FileDropHandler handler) { dropHandlerSlot() = std::move(handler); }

void Window::dropEvent(QDropEvent* e) {
  if (dead() || !(exStyle & WS_EX_ACCEPTFILES) || !dropHandlerSlot()) return;
  std::vector<std::string> paths;
  for (const QUrl& url : e->mimeData()->urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  if (paths.empty()) return;
  e->acceptProposedAction();
  QPoint p = e->position().toPoint() - clientOrigin();
  // A drop that lands while the program is in a modal state waits for its end, as shell-open
  // commands do; the window may be gone by then.
  host::whenNotModal([target = hwnd, paths = std::move(paths), at = POINT{p.x(), p.y()}] {
    if (windowOf(target) && dropHandlerSlot()) dropHandlerSlot()(target, paths, at);
  });
}

}  // namespace user
