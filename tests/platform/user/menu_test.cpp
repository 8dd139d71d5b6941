// Menus and accelerators from the program's resource tables.
#include <gtest/gtest.h>

#include <QMenuBar>

#include "tests/platform/user/user_test_support.h"
#include "user/automation.h"
#include "user/resource.h"
#include "user/user_p.h"

using namespace usertest;
namespace ua = user::automation;

namespace {

// Registers menu, accelerator and string tables under a made-up instance handle and checks what
// the loading and editing calls make of them. The fixture loads the menu into a frame of the
// Recorder class, so commands from menu items and accelerators end up in the shared record, where
// commands() picks out their ids. Tests reach items through menu handles or, to choose one as a
// user would, through the Qt menu bar beneath. The tables have to be registered before the frame
// is created, because LoadMenu reads them.
constexpr UINT ID_NEW = 57600, ID_OPEN = 32771, ID_EXPORT_ITEM = 32775, ID_EXIT = 57665;

// The menu tree as a flat list. The children of an MF_POPUP entry follow it directly, and MF_END
// marks the last entry of a level. File thus holds New, Export, a separator and Exit, with one
// entry inside Export; MF_END on Item closes the bar, and Open is its only child.
const MENU_ITEM kMenu[] = {
    {MF_POPUP, 0, "&File"},          {MF_STRING, ID_NEW, "&New\tCtrl+N"},
    {MF_POPUP, 0, "&Export"},        {MF_STRING | MF_END, ID_EXPORT_ITEM, "Folder As &Item..."},
    {MF_SEPARATOR, 0, nullptr},      {MF_STRING | MF_END, ID_EXIT, "E&xit"},
    {MF_POPUP | MF_END, 0, "&Item"}, {MF_STRING | MF_END, ID_OPEN, "&Open\tEnter"},
};
const MENU_RESOURCE kMenus[] = {{2, kMenu}};
// Modifiers must match exactly, so Enter and Alt+Enter are separate entries. Command 32770 has no
// menu item.
const ACCEL kAccel[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_NEW},
    {FVIRTKEY, VK_RETURN, ID_OPEN},
    {FVIRTKEY | FALT, VK_RETURN, 32770},
};
const ACCEL_RESOURCE kAccels[] = {{2, kAccel}};
const STRING_RESOURCE kStrings[] = {{14, "E&xit Windows..."}, {57344, "Pelmora"}};
HINSTANCE const kInst = reinterpret_cast<HINSTANCE>(0x7000);

class MenuTest : public testing::Test {
 protected:
  void SetUp() override {
    registerRecorder();
    hook() = nullptr;
    RESOURCES res;
    res.menus = kMenus;
    res.accelerators = kAccels;
    res.strings = kStrings;
    RegisterResources(kInst, &res);
    // A window destroys its menu along with itself, so TearDown only has to destroy the frame.
    frame_ = CreateWindow("Recorder", "Pelmora", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                          LoadMenu(kInst, MAKEINTRESOURCE(2)), kInst, nullptr);
    ua::processMessages();
    clearSeen();
  }
  void TearDown() override {
    hook() = nullptr;
    DestroyWindow(frame_);
    ua::processMessages();
  }
  std::vector<WPARAM> commands() {
    std::vector<WPARAM> out;
    for (const Seen& s : seen()) {
      if (s.hwnd == frame_ && s.msg == WM_COMMAND) out.push_back(s.wParam);
    }
    return out;
  }
  HWND frame_ = nullptr;
};

TEST_F(MenuTest, LoadMenuBuildsTheTree) {
  HMENU bar = GetMenu(frame_);
  ASSERT_TRUE(bar);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  HMENU file = GetSubMenu(bar, 0);
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 0), ID_NEW);
  EXPECT_EQ(GetMenuItemID(file, 1), static_cast<UINT>(-1));  // a popup
  EXPECT_EQ(GetMenuItemID(file, 2), 0u);                     // a separator
  EXPECT_EQ(GetMenuItemID(GetSubMenu(file, 1), 0), ID_EXPORT_ITEM);
  char text[32];
  // Looking up by command searches the popups below the bar as well. The length 5 includes the
  // ampersand.
  EXPECT_EQ(GetMenuString(bar, ID_EXIT, text, sizeof text, MF_BYCOMMAND), 5);
  EXPECT_STREQ(text, "E&xit");
  // The client area lies below the menu bar.
  RECT c;
  GetClientRect(frame_, &c);
  QWidget* w = user::widgetOf(frame_);
  EXPECT_LT(c.bottom, w->height());
  // The widget's height includes the menu bar, so the client height is what remains below it.
  EXPECT_EQ(c.bottom, w->height() - w->findChild<QMenuBar*>()->height());
}

TEST_F(MenuTest, ItemsChangeByCommandAndByPosition) {
  HMENU bar = GetMenu(frame_);
  char label[32];
  LoadString(kInst, 14, label, sizeof label);
  EXPECT_TRUE(ModifyMenu(bar, ID_EXIT, MF_BYCOMMAND | MF_STRING, ID_EXIT, label));
  char text[32];
  GetMenuString(bar, ID_EXIT, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "E&xit Windows...");
  // The result is the previous state. Position 0 in the second popup and ID_OPEN looked up from
  // the bar are the same item, as the next check shows.
  EXPECT_EQ(EnableMenuItem(GetSubMenu(bar, 1), 0, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(bar, ID_OPEN, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(bar, ID_OPEN, MF_ENABLED), MF_GRAYED);
  // An unknown id gives -1, which cannot be mistaken for a previous state.
  EXPECT_EQ(EnableMenuItem(bar, 12345, MF_GRAYED), -1);
  EXPECT_EQ(CheckMenuItem(bar, ID_NEW, MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(bar, ID_NEW, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_TRUE(DeleteMenu(bar, ID_EXPORT_ITEM, MF_BYCOMMAND));
  // Deleting the only entry leaves the Export popup in place, empty.
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetSubMenu(bar, 0), 1)), 0);
}

TEST_F(MenuTest, ChoosingAnItemPostsItsCommandAfterInitMenuPopup) {
  auto* bar = user::widgetOf(frame_)->findChild<QMenuBar*>();
  ASSERT_TRUE(bar);
  QMenu* item = bar->actions().at(1)->menu();
  ASSERT_TRUE(item);
  // Triggering an action does not open its menu, so the signal that leads to WM_INITMENU and
  // WM_INITMENUPOPUP is emitted by hand.
  emit item->aboutToShow();  // as opening it does
  ASSERT_FALSE(item->actions().isEmpty());
  item->actions().at(0)->trigger();
  ua::processMessages();
  EXPECT_EQ(messagesOf(frame_, {WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}),
            (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}));
  for (const Seen& s : seen()) {
    if (s.msg == WM_INITMENUPOPUP) {
      EXPECT_EQ(reinterpret_cast<HMENU>(s.wParam), GetSubMenu(GetMenu(frame_), 1));
      EXPECT_EQ(LOWORD(s.lParam), 1);
    }
    if (s.msg == WM_COMMAND) {
      EXPECT_EQ(s.wParam, ID_OPEN);
      // An lParam of zero marks a command from a menu; accelerators put 1 in its high word.
      EXPECT_EQ(s.lParam, 0);
    }
  }
}

TEST_F(MenuTest, AcceleratorsSendCommandsUnlessTheItemIsDisabled) {
  HACCEL acc = LoadAccelerators(kInst, MAKEINTRESOURCE(2));
  ASSERT_TRUE(acc);
  // Loading the same table again gives the same handle, not a second copy.
  EXPECT_EQ(LoadAccelerators(kInst, MAKEINTRESOURCE(2)), acc);
  // Disabled by the update handler that WM_INITMENUPOPUP runs.
  hook() = [](HWND h, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    // Nothing opens a menu in this test, so the item is greyed only if translating the accelerator
    // sends WM_INITMENUPOPUP before it checks the item's state.
    if (msg == WM_INITMENUPOPUP) EnableMenuItem(GetMenu(h), ID_OPEN, MF_BYCOMMAND | MF_GRAYED);
    return false;
  };
  auto loop = [&](UINT vk, UINT keys) {
    ua::sendKey(frame_, vk, keys);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      // A translated key is used up and must not be dispatched too.
      if (!TranslateAccelerator(frame_, acc, &m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
    }
  };
  loop('N', MK_CONTROL);
  loop('N', 0);  // without Ctrl: no accelerator
  loop(VK_RETURN, 0);
  loop(VK_RETURN, ua::KEY_ALT);
  std::vector<WPARAM> got = commands();
  // Ctrl+N and Alt+Enter get through. Plain Enter maps to ID_OPEN, which the hook has greyed, so
  // it gives no command; 32770 is not in the menu and cannot be disabled there.
  EXPECT_EQ(got, (std::vector<WPARAM>{ID_NEW, 32770}));
  for (const Seen& s : seen()) {
    if (s.msg == WM_COMMAND) {
      EXPECT_EQ(s.lParam, MAKELPARAM(0, 1));
    }
  }
}

TEST_F(MenuTest, StringsFromTheTable) {
  char buf[8];
  // The result leaves out the terminator: seven characters and the zero just fill the buffer.
  EXPECT_EQ(LoadString(kInst, 57344, buf, sizeof buf), 7);
  EXPECT_STREQ(buf, "Pelmora");
  // A size of 4 leaves room for three characters and the terminator, so the text is cut rather
  // than refused.
  EXPECT_EQ(LoadString(kInst, 57344, buf, 4), 3);
  EXPECT_STREQ(buf, "Pel");
  // A missing string gives 0 and an empty buffer, so old text does not remain in it.
  EXPECT_EQ(LoadString(kInst, 1, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(LoadString(reinterpret_cast<HINSTANCE>(0x7777), 57344, buf, sizeof buf), 0);
}

}  // namespace
