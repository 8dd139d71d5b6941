// What the tests of pelmora's application and view share: the real application object started
// on the program's resources, the frame, view and document it made, serving the message queue,
// and recording message boxes.
#pragma once

#include <gtest/gtest.h>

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
#include "tests/support/message_pump.h"
#include "tests/support/support.h"
#include "user/automation.h"

// Rectangles in test messages.
inline void PrintTo(const CRect& rc, std::ostream* os) {
  *os << "(" << rc.left << "," << rc.top << ")-(" << rc.right << "," << rc.bottom << ")";
}

namespace pelmoratest {

inline HINSTANCE const kInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x0100));

using testsupport::Box;
using testsupport::BoxAnswers;
using testsupport::pump;
using testsupport::pumpUntil;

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
  // The program started on a grid of cells 100 by 80 pixels, its splash gone.
  void startOnGridOf100By80() {
    setDesktop("IconSpacing", "100");
    setDesktop("IconVerticalSpacing", "80");
    AppTest::SetUp();
    start();
    frame()->m_wndSplash.DestroyWindow();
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
