// The folder program as a benchmark starts it, the way the program starts itself (resources,
// InitInstance, the splash gone), and the settling of Qt's events and the layer's messages that
// the benchmarks wait on.
#pragma once

#include <QCoreApplication>
#include <cstdint>
#include <memory>

#include "afx/afxwin.h"
#include "pelmora/app/CFolderApp.h"
#include "pelmora/app/CFolderFrame.h"
#include "pelmora/model/CFolderDoc.h"
#include "pelmora/res/resource.h"
#include "pelmora/view/CFolderView.h"

namespace bench {

inline HINSTANCE const kInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x0100));

// Serves Qt's events and the layer's queued messages a few rounds, until the windows settle.
inline void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
}

// The application with its main window shown as nShow asks and an empty folder.
class FolderApp {
 public:
  explicit FolderApp(int nShow = SW_SHOWNORMAL) {
    RegisterResources(kInstance, &PelmoraResources());
    m_app = std::make_unique<CFolderApp>();
    AfxWinInit(kInstance, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL);
    m_app->InitInstance();
    frame()->m_wndSplash.DestroyWindow();
    if (nShow != SW_SHOWNORMAL) frame()->ShowWindow(nShow);
    Settle();
  }
  ~FolderApp() {
    if (m_app->m_pMainWnd != nullptr) m_app->m_pMainWnd->DestroyWindow();
    m_app.reset();
    Settle();
  }
  FolderApp(const FolderApp&) = delete;
  FolderApp& operator=(const FolderApp&) = delete;

  CFolderFrame* frame() const { return static_cast<CFolderFrame*>(m_app->m_pMainWnd); }
  CFolderView* view() const { return static_cast<CFolderView*>(frame()->GetActiveView()); }
  CFolderDoc* doc() const { return static_cast<CFolderDoc*>(frame()->GetActiveDocument()); }
  CFolderApp* app() const { return m_app.get(); }

 private:
  std::unique_ptr<CFolderApp> m_app;
};

}  // namespace bench
