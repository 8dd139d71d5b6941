// The modal states of the user module: a message box, a modal dialog, a popup menu, a menu-bar
// menu and a window holding the mouse each keep back work given to whenNotModal until they end;
// it then runs from the event loop, never inside the ending state. A file drop that lands in
// such a state waits for its end too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "host/modal_p.h"
#include "tests/platform/user/user_test_support.h"
#include "user/automation.h"
#include "user/handles_p.h"
#include "user/resource.h"
#include "user/user_p.h"

using namespace usertest;
namespace ua = user::automation;

namespace {

const MENU_ITEM kMenu[] = {
    {MF_POPUP | MF_END, 0, "&File"},
    {MF_STRING | MF_END, 100, "&Open"},
};
const MENU_RESOURCE kMenus[] = {{2, kMenu}};
const DLGITEMTEMPLATE kItems[] = {{"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 40, 15}};
const DLGTEMPLATE kDialog = {
    WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, 0, 100, 40, "Modal", 0, nullptr, kItems};
INT_PTR NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
HINSTANCE const kInst = reinterpret_cast<HINSTANCE>(0x7100);

class ModalStateTest : public testing::Test {
 public:
  void SetUp() override {
    registerRecorder();
    hook() = nullptr;
    RESOURCES res;
    res.menus = kMenus;
    RegisterResources(kInst, &res);
    frame = CreateWindow("Recorder", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                         LoadMenu(kInst, MAKEINTRESOURCE(2)), kInst, nullptr);
    ua::processMessages();
  }
  void TearDown() override {
    DestroyWindow(frame);
    ua::processMessages();
  }

  // Inside the state: it is modal, and work handed over now is kept.
  void inside() {
    modalInside = host::inModalState();
    host::whenNotModal([this] { ++ran; });
  }

  HWND frame = nullptr;
  bool modalInside = false;
  int ran = 0;
};

struct Case {
  const char* name;
  std::function<void(ModalStateTest&)> enter;  // enters the state, calls inside() in it, ends it
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EveryState : public ModalStateTest, public testing::WithParamInterface<Case> {};

// Runs f from the event loop that the next modal call runs.
void soon(std::function<void()> f) { QTimer::singleShot(0, qApp, std::move(f)); }

const Case kCases[] = {
    {"MessageBox",
     [](ModalStateTest& t) {
       ua::ScopedMessageBoxHandler answer([&](ua::MessageBoxView&) {
         t.inside();
         return IDOK;
       });
       EXPECT_EQ(MessageBox(t.frame, "text", "caption", MB_OK), IDOK);
     }},
    {"ModalDialog",
     [](ModalStateTest& t) {
       ua::ScopedDialogHandler answer([&](HWND dlg) {
         t.inside();
         EndDialog(dlg, IDOK);
       });
       EXPECT_EQ(DialogBoxIndirectParam(kInst, &kDialog, t.frame, NoDialogProc, 0), IDOK);
     }},
    {"PopupMenu",
     [](ModalStateTest& t) {
       soon([&] {
         t.inside();
         if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
       });
       TrackPopupMenu(GetSubMenu(GetMenu(t.frame), 0), 0, 10, 10, 0, t.frame, nullptr);
     }},
    {"MenuBarMenu",
     [](ModalStateTest& t) {
       QMenuBar* bar = user::windowOf(t.frame)->menuBar;
       ASSERT_NE(bar, nullptr);
       QMenu* file = bar->actions().value(0)->menu();
       bar->setActiveAction(bar->actions().value(0));
       ASSERT_TRUE(file->isVisible());
       t.inside();
       file->hide();
     }},
    {"MouseCapture",
     [](ModalStateTest& t) {
       SetCapture(t.frame);
       t.inside();
       ReleaseCapture();
     }},
    {"MouseCaptureOfAWindowDestroyed",
     [](ModalStateTest& t) {
       HWND child = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, t.frame, nullptr, kInst,
                                 nullptr);
       SetCapture(child);
       t.inside();
       DestroyWindow(child);
     }},
};

TEST_P(EveryState, KeepsWorkBackUntilItHasEnded) {
  GetParam().enter(*this);
  EXPECT_TRUE(modalInside) << "not a modal state";
  EXPECT_FALSE(host::inModalState()) << "the state outlived its end";
  EXPECT_EQ(ran, 0) << "the work ran inside the state or as it ended";
  QCoreApplication::processEvents();
  EXPECT_EQ(ran, 1) << "the kept work did not run once the state had ended";
}

INSTANTIATE_TEST_SUITE_P(ModalStates, EveryState, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ModalStateTest, AFileDropInAModalStateArrivesAfterIt) {
  SetWindowLong(frame, GWL_EXSTYLE, GetWindowLong(frame, GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
  std::vector<std::string> dropped;
  user::setFileDropHandler([&](HWND, const std::vector<std::string>& paths, POINT) {
    EXPECT_FALSE(host::inModalState());
    dropped.insert(dropped.end(), paths.begin(), paths.end());
  });
  {
    host::ModalScope dialog;
    EXPECT_TRUE(ua::dropFiles(frame, {"/tmp/a.txt"}, POINT{5, 5}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dropped.empty()) << "the drop arrived inside the modal state";
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/a.txt"}));
  user::setFileDropHandler(nullptr);
}

}  // namespace
