// What the tests of pelmora's application and view share: the real application object started
// on the program's resources, the frame, view and document it made, serving the message queue,
// and recording message boxes.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "afx/afxwin.h"
#include "host/environment.h"
#include "kernel/kernel.h"
#include "pelmora/app/CFolderApp.h"
#include "pelmora/app/CFolderFrame.h"
#include "pelmora/model/CFolderDoc.h"
#include "pelmora/res/resource.h"
#include "pelmora/view/CFolderView.h"
#include "tests/support/support.h"
#include "user/automation.h"

// Rectangles in test messages.
inline void PrintTo(const CRect& rc, std::ostream* os) {
  *os << "(" << rc.left << "," << rc.top << ")-(" << rc.right << "," << rc.bottom << ")";
}

namespace pelmoratest {

inline HINSTANCE const kInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x0100));

// Delivers queued messages (through the application's PreTranslateMessage) and the host's events
// until done() holds or the time runs out; false on time-out.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      CWinApp* pApp = AfxGetApp();
      if (pApp == nullptr || !pApp->PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
    }
  }
  return true;
}
inline void pump() {
  int rounds = 0;
  pumpUntil([&] { return ++rounds > 3; });
}

struct Box {
  std::string text, caption;
  UINT style;
};

// Answers message boxes with the given buttons in turn (then IDOK), keeping what they showed.
class BoxAnswers {
 public:
  explicit BoxAnswers(std::vector<int> answers = {})
      : m_answers(std::move(answers)), m_handler([this](user::automation::MessageBoxView& box) {
          boxes.push_back({box.text(), box.caption(), box.style()});
          return m_next < m_answers.size() ? m_answers[m_next++] : IDOK;
        }) {}
  std::vector<Box> boxes;

 private:
  std::vector<int> m_answers;
  std::size_t m_next = 0;
  user::automation::ScopedMessageBoxHandler m_handler;
};

// Writes [Desktop] keys of WIN.INI; a NULL value removes the key.
inline void setDesktop(const char* key, const char* value) { WriteProfileString("Desktop", key, value); }

// The application as the program runs it: resources of its instance, the framework set up, and
// start() runs InitInstance. The frame, view and document are the ones it made.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterResources(kInstance, &PelmoraResources());
    app = std::make_unique<CFolderApp>();
    ASSERT_TRUE(AfxWinInit(kInstance, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    // The names the program has when it runs as PELMORA.EXE: its DDE service and its profile.
    app->m_pszExeName = "PELMORA";
    app->m_pszProfileName = "PELMORA.INI";
  }
  void TearDown() override {
    if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
    app.reset();
    pump();
  }
  void start() {
    ASSERT_TRUE(app->InitInstance());
    pump();
  }
  // The application ended and a new one started, as the next run of the program.
  void restart() {
    TearDown();
    SetUp();
    start();
  }

  CFolderFrame* frame() const { return static_cast<CFolderFrame*>(app->m_pMainWnd); }
  CFolderView* view() const { return static_cast<CFolderView*>(frame()->GetActiveView()); }
  CFolderDoc* doc() const { return static_cast<CFolderDoc*>(frame()->GetActiveDocument()); }

  // Appends an item to the open folder.
  int addItem(const std::string& title, const std::string& command = "", const std::string& iconFile = "",
              int iconIndex = -1) {
    auto* pItem = new CFolderItem;
    pItem->m_strTitle = title.c_str();
    pItem->m_strCommandLine = command.c_str();
    pItem->m_strIconFile = iconFile.c_str();
    pItem->m_nIconIndex = static_cast<SHORT>(iconIndex);
    return doc()->AppendItem(pItem);
  }

  std::unique_ptr<CFolderApp> app;
};

}  // namespace pelmoratest
