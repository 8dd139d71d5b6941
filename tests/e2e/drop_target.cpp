// A window of the end-to-end test's own that takes files dropped from a host file manager: each
// WM_DROPFILES is printed as its files' DOS paths, one a line, then the drop point and "end".
#include <cstdio>

#include "shell/shell.h"
#include "user/user.h"

namespace {

LRESULT DropTargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) PostQuitMessage(0);
  if (msg != WM_DROPFILES) return DefWindowProc(hwnd, msg, wParam, lParam);
  auto hDrop = reinterpret_cast<HDROP>(wParam);
  for (UINT i = 0, n = DragQueryFile(hDrop, 0xFFFF, nullptr, 0); i < n; ++i) {
    char path[260];
    DragQueryFile(hDrop, i, path, sizeof path);
    std::printf("%s\n", path);
  }
  POINT pt;
  BOOL inClient = DragQueryPoint(hDrop, &pt);
  std::printf("at %ld,%ld%s\nend\n", static_cast<long>(pt.x), static_cast<long>(pt.y),
              inClient ? "" : " outside");
  std::fflush(stdout);
  DragFinish(hDrop);
  return 0;
}

}  // namespace

int main() {
  WNDCLASS wc;
  wc.lpfnWndProc = DropTargetProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "DropTarget";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("DropTarget", "Drop Target", WS_OVERLAPPEDWINDOW, 0, 0, 180, 300, nullptr, nullptr,
                           nullptr, nullptr);
  DragAcceptFiles(hwnd, TRUE);
  ShowWindow(hwnd, SW_SHOW);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
