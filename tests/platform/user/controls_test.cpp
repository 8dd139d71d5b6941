// Controls: list box and combo box messages, owner-drawn and multi-column list boxes, edits,
// statics, buttons, and the notifications they send to their parent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "tests/platform/user/user_test_support.h"
#include "tests/support/support.h"
#include "user/automation.h"
#include "user/resource.h"

using namespace usertest;
namespace ua = user::automation;

namespace {

// Drives the built-in control classes through their messages and through simulated user input,
// then checks the state they report and the WM_COMMAND codes their parent receives. The fixture
// gives each test a fresh parent of the Recorder class, whose messages land in the shared record
// behind seen(). make() puts a child under that parent with one fixed id, which the automation
// helpers use to find it and notifications() uses to filter the record. A test that must answer
// the parent's messages itself installs a function in hook(), which is shared state and is reset
// before and after each test.
constexpr int kId = 200;

class ControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    registerRecorder();
    // Reset before the parent exists, because creating a window already sends messages that a
    // leftover hook would answer.
    hook() = nullptr;
    parent_ = CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                           nullptr);
    // Creating the parent fills the record too. Draining the queue and then clearing lets a test's
    // record begin with what its own control caused.
    ua::processMessages();
    clearSeen();
  }
  void TearDown() override {
    hook() = nullptr;
    DestroyWindow(parent_);
    ua::processMessages();
  }
  // Makes a visible child of parent_. The id travels in the menu parameter, as CreateWindow
  // expects for child windows. Each control made here has the same id, so a test that needs a
  // second one destroys the first before making it.
  HWND make(LPCSTR cls, DWORD style, LPCSTR text = "", int cx = 150, int cy = 100) {
    return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, cx, cy, parent_,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kId)), nullptr, nullptr);
  }
  // Notification codes the parent got in WM_COMMAND from the control.
  std::vector<UINT> notifications() {
    std::vector<UINT> out;
    for (const Seen& s : seen()) {
      // WM_COMMAND has its 16-bit layout here: the id alone in wParam, the notification code in
      // the high word of lParam. Win32 packs both into wParam instead.
      if (s.hwnd == parent_ && s.msg == WM_COMMAND && s.wParam == kId) out.push_back(HIWORD(s.lParam));
    }
    return out;
  }
  static LPARAM str(const char* s) { return reinterpret_cast<LPARAM>(s); }
  // For messages that copy a string to the address in lParam, such as LB_GETTEXT and CB_GETLBTEXT.
  // They are given no buffer size, so an entry must fit in 255 characters plus the terminator. The
  // zeroed buffer reads as an empty string if nothing is written.
  static std::string text(HWND h, UINT msg, WPARAM i) {
    char buf[256] = {0};
    SendMessage(h, msg, i, reinterpret_cast<LPARAM>(buf));
    return buf;
  }
  HWND parent_ = nullptr;
};

TEST_F(ControlsTest, SortedListBoxKeepsItsStringsInOrder) {
  HWND lb = make("LISTBOX", LBS_SORT | LBS_NOTIFY | WS_VSCROLL);
  for (const char* s : {"pear", "Apple", "fig", "apple"}) SendMessage(lb, LB_ADDSTRING, 0, str(s));
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(text(lb, LB_GETTEXT, 0), "Apple");
  EXPECT_EQ(text(lb, LB_GETTEXT, 1), "apple");  // equal ones keep their order of arrival
  EXPECT_EQ(text(lb, LB_GETTEXT, 2), "fig");
  EXPECT_EQ(text(lb, LB_GETTEXT, 3), "pear");
  EXPECT_EQ(SendMessage(lb, LB_GETTEXTLEN, 3, 0), 4);
  // A start index of -1 searches from the top. "FI" matches the beginning of "fig" with case
  // ignored, but the exact search compares the whole string and finds nothing.
  EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), str("FI")), 2);
  EXPECT_EQ(SendMessage(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), str("FI")), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_GETTEXT, 9, str("")), LB_ERR);
  // The result is the number of entries left, 4 - 1, not the index deleted.
  EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 0, 0), 3);
  SendMessage(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ControlsTest, SingleSelectionByMessageIsQuietAndByClickNotifies) {
  HWND lb = make("LISTBOX", LBS_NOTIFY);
  for (const char* s : {"a", "b", "c"}) SendMessage(lb, LB_ADDSTRING, 0, str(s));
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
  EXPECT_GT(SendMessage(lb, LB_GETSEL, 1, 0), 0);
  // An index of -1 clears the selection. The message returns LB_ERR even when that works, so the
  // state is read back separately.
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  // Selecting by message is the program's own doing. Notifying it would make a parent that selects
  // inside its handler call itself again.
  EXPECT_TRUE(notifications().empty());
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), LB_ERR);  // not a multiple-selection list
  // The two flags are Control (off) and double click (on). A double click also selects, so the
  // selection change is reported first and LBN_DBLCLK last.
  ASSERT_TRUE(ua::selectListEntry(parent_, kId, 2, false, true));
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
  auto n = notifications();
  ASSERT_FALSE(n.empty());
  EXPECT_EQ(n.front(), LBN_SELCHANGE);
  EXPECT_EQ(n.back(), LBN_DBLCLK);
}

TEST_F(ControlsTest, MultipleSelectionTogglesAndReportsItsItems) {
  HWND lb = make("LISTBOX", LBS_MULTIPLESEL | LBS_NOTIFY);
  for (const char* s : {"a", "b", "c", "d"}) SendMessage(lb, LB_ADDSTRING, 0, str(s));
  // LB_SETSEL takes the state in wParam and the index in lParam. Entries 3 and 0 are switched on
  // here, then the clicks switch 2 on and 0 off, which leaves 2 and 3.
  SendMessage(lb, LB_SETSEL, TRUE, 3);
  SendMessage(lb, LB_SETSEL, TRUE, 0);
  ua::selectListEntry(parent_, kId, 2);
  ua::selectListEntry(parent_, kId, 0);  // a click toggles
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 2);
  SHORT items[8] = {};
  // Indexes come back in ascending order, not in order of selection: 3 was selected before 2 but
  // is second. The array holds SHORT elements, where Win32 uses int.
  EXPECT_EQ(SendMessage(lb, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)), 2);
  EXPECT_EQ(items[0], 2);
  EXPECT_EQ(items[1], 3);
  // The count passed in caps what is written, so room for one gives 1 although two entries are
  // selected.
  EXPECT_EQ(SendMessage(lb, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(items)), 1);
  // An index of -1 applies the state to the whole list.
  SendMessage(lb, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 0);
  clearSeen();
  EXPECT_EQ(SendMessage(lb, LB_SETSEL, TRUE, -1), 0);
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 4);
  EXPECT_TRUE(notifications().empty()) << "the program's own change is not notified";
  // LB_SETCURSEL belongs to single-selection lists, and a multiple-selection one refuses it.
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ControlsTest, ExtendedSelectionAddsWithControl) {
  HWND lb = make("LISTBOX", LBS_EXTENDEDSEL);
  for (const char* s : {"a", "b", "c"}) SendMessage(lb, LB_ADDSTRING, 0, str(s));
  ua::selectListEntry(parent_, kId, 0);
  ua::selectListEntry(parent_, kId, 2);  // replaces
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 1);
  ua::selectListEntry(parent_, kId, 1, true);  // adds
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 2);
}

// What the parent was asked in the owner-draw messages. The three vectors run in parallel:
// position i in each describes the same WM_DRAWITEM, so an entry must be added to all of them
// together.
struct OwnerDrawLog {
  std::vector<UINT> ids;
  std::vector<UINT> states;
  std::vector<DWORD_PTR> data;
  UINT measuredWidth = 0;
};
// Global because the hook captures nothing and needs somewhere to leave its findings. The test
// empties it before installing the hook.
OwnerDrawLog g_draw;

TEST_F(ControlsTest, OwnerDrawnMultiColumnListAsksItsParentToMeasureAndDraw) {
  g_draw = {};
  // Installed before the list is made, since WM_MEASUREITEM arrives during its creation. Returning
  // true means the message is answered with the value in *r.
  hook() = [](HWND h, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
    if (msg == WM_MEASUREITEM) {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      RECT c;
      // The structure names the control by id only, so the list is looked up through its parent.
      // This needs the list to have its id and client size already, while CreateWindow is still
      // running.
      GetClientRect(GetDlgItem(h, static_cast<int>(mis->CtlID)), &c);
      // Keeps the width the list proposed before the next line overwrites it; the test expects it
      // to be above zero.
      g_draw.measuredWidth = mis->itemWidth;
      mis->itemHeight = mis->itemWidth = static_cast<UINT>(c.bottom);  // a square as tall as the list
      *r = TRUE;
      return true;
    }
    if (msg == WM_DRAWITEM) {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      g_draw.ids.push_back(dis->itemID);
      g_draw.states.push_back(dis->itemState);
      g_draw.data.push_back(dis->itemData);
      HBRUSH b = CreateSolidBrush((dis->itemState & ODS_SELECTED) ? RGB(0, 0, 128) : RGB(255, 255, 0));
      FillRect(dis->hDC, &dis->rcItem, b);
      DeleteObject(b);
      *r = TRUE;
      return true;
    }
    return false;
  };
  HWND lb = make("LISTBOX",
                 LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL |
                     LBS_NOTIFY | WS_HSCROLL | WS_BORDER,
                 "", 180, 60);
  // With LBS_OWNERDRAWFIXED one measurement serves the whole list. It is checked before messages
  // are pumped, so it must have been sent from within CreateWindow.
  EXPECT_EQ(messagesOf(parent_, {WM_MEASUREITEM}).size(), 1u);
  EXPECT_GT(g_draw.measuredWidth, 0u);
  // Without LBS_HASSTRINGS an owner-drawn list keeps the lParam itself as the entry's data and
  // never reads it as a string pointer. The same numbers return from LB_GETITEMDATA and in
  // itemData.
  for (DWORD_PTR d : {0x11, 0x22, 0x33}) SendMessage(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), 0x22);
  SendMessage(lb, LB_SETCURSEL, 1, 0);
  ua::processMessages();
  ASSERT_FALSE(g_draw.ids.empty());
  bool sawSelected = false;
  // Entry 1 may be drawn more than once, with and without the selection. One selected drawing is
  // enough, but its data must be 0x22 each time.
  for (std::size_t i = 0; i < g_draw.ids.size(); ++i) {
    if (g_draw.ids[i] == 1) {
      sawSelected |= (g_draw.states[i] & ODS_SELECTED) != 0;
      EXPECT_EQ(g_draw.data[i], 0x22u);
    }
  }
  EXPECT_TRUE(sawSelected);
  // One entry per column: the second entry lies to the right of the first, not below it.
  RECT a, b;
  SendMessage(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&a));
  SendMessage(lb, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(a.top, b.top);
  EXPECT_GT(b.left, a.left);
  RECT c;
  GetClientRect(lb, &c);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0), c.bottom);
}

TEST_F(ControlsTest, EditableSortedComboBox) {
  // The height of a drop-down combo box includes its list when open, so the closed window is lower
  // than the 120 given.
  HWND cb = make("COMBOBOX", CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, "", 150, 120);
  RECT r;
  GetWindowRect(cb, &r);
  EXPECT_LT(r.bottom - r.top, 120);  // the edit part only
  // Sorting ignores case, which puts "games" before "Main". Byte order would put the capital M
  // first and change the indexes used below.
  for (const char* s : {"Main", "Accessories", "games"}) SendMessage(cb, CB_ADDSTRING, 0, str(s));
  EXPECT_EQ(text(cb, CB_GETLBTEXT, 0), "Accessories");
  EXPECT_EQ(text(cb, CB_GETLBTEXT, 1), "games");
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), CB_ERR);
  // Selecting an entry by message also copies its text to the edit part, where GetWindowText reads
  // it.
  EXPECT_EQ(SendMessage(cb, CB_SETCURSEL, 2, 0), 2);
  char buf[32];
  GetWindowText(cb, buf, sizeof buf);
  EXPECT_STREQ(buf, "Main");
  SetWindowText(cb, "New Group");
  GetWindowText(cb, buf, sizeof buf);
  EXPECT_STREQ(buf, "New Group");
  EXPECT_EQ(SendMessage(cb, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), str("GAMES")), 1);
  SendMessage(cb, CB_SETITEMDATA, 1, 77);
  EXPECT_EQ(SendMessage(cb, CB_GETITEMDATA, 1, 0), 77);
  SendMessage(cb, CB_LIMITTEXT, 4, 0);
  SetFocus(cb);
  // An end of 0xFFFF reaches to the end of the text. The nine characters of "New Group" have to go
  // first, because they already exceed the limit of 4 and would leave no room for typing.
  SendMessage(cb, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
  SendMessage(cb, WM_KEYDOWN, VK_DELETE, 1);
  // "abcd" fills the limit, and "e" and "f" are refused.
  for (char c : std::string("abcdef")) SendMessage(cb, WM_CHAR, static_cast<unsigned char>(c), 1);
  GetWindowText(cb, buf, sizeof buf);
  EXPECT_STREQ(buf, "abcd");
  clearSeen();
  ASSERT_TRUE(ua::selectListEntry(parent_, kId, 0));
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 0);
  auto n = notifications();
  ASSERT_FALSE(n.empty());
  EXPECT_EQ(n.back(), CBN_SELCHANGE);
}

TEST_F(ControlsTest, EditLimitSelectionAndChangeNotifications) {
  HWND e = make("EDIT", WS_BORDER | ES_AUTOHSCROLL, "initial", 150, 20);
  char buf[64];
  GetWindowText(e, buf, sizeof buf);
  EXPECT_STREQ(buf, "initial");
  // The 16-bit form of EM_SETSEL has start and end together in lParam, where Win32 spreads them
  // over wParam and lParam.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(2, 4));
  EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), MAKELONG(2, 4));
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  // The end is cut back to the length of "initial", so 0xFFFF reads back as 7.
  EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), MAKELONG(0, 7));
  SendMessage(e, EM_LIMITTEXT, 9, 0);  // a limit never cuts the text that is there
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(7, 7));
  clearSeen();
  // Seven characters are there and nine are allowed: "x" and "y" go in with EN_CHANGE, then "z" is
  // refused with EN_MAXTEXT, which is therefore the last code.
  for (char c : std::string("xyz")) SendMessage(e, WM_CHAR, static_cast<unsigned char>(c), 1);
  GetWindowText(e, buf, sizeof buf);
  EXPECT_STREQ(buf, "initialxy");
  auto n = notifications();
  EXPECT_NE(std::find(n.begin(), n.end(), EN_CHANGE), n.end());
  EXPECT_EQ(n.back(), EN_MAXTEXT);
  SetWindowText(e, "a\xe9");
  // Text is in a single-byte code page, so \xe9 counts as one character. Counting UTF-8 bytes
  // would give 3.
  EXPECT_EQ(GetWindowTextLength(e), 2);
  // Dialogs rely on these flags: DLGC_HASSETSEL tells them to select the whole text when the
  // keyboard moves to the edit. The mask lets the edit report further flags.
  EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_HASSETSEL),
            DLGC_WANTCHARS | DLGC_HASSETSEL);
}

TEST_F(ControlsTest, MultiLineReadOnlyEdit) {
  HWND e = make("EDIT", ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER);
  SetWindowText(e, "line one\r\nline two");
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 2);
  SendMessage(e, WM_CHAR, 'x', 1);
  // That is 8 + 1 + 8. An accepted "x" would make it 18.
  EXPECT_EQ(GetWindowTextLength(e), 17);  // CR LF became one line break; typing changes nothing
  EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
}

const LPCSTR kIconRows[] = {"RRRR", "RRRR", "RRRR", "RRRR"};
const PICTURE_COLOR kIconPalette[] = {{'R', RGB(255, 0, 0)}};

TEST_F(ControlsTest, IconStaticShowsTheIconItWasGivenAndTakesItsSize) {
  static const PICTURE_RESOURCE icons[] = {{2, kIconRows, kIconPalette, POINT{}}};
  RESOURCES res;
  res.icons = icons;
  // Not a real module, just the key under which the resources are registered. The static is
  // created with the same handle so that its text "#2" finds icon 2.
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(0x6000);
  RegisterResources(inst, &res);
  HWND s = CreateWindow("STATIC", "#2", WS_CHILD | WS_VISIBLE | SS_ICON, 5, 5, 27, 30, parent_, nullptr, inst,
                        nullptr);
  ASSERT_TRUE(s);
  HICON shown = reinterpret_cast<HICON>(SendMessage(s, STM_GETICON, 0, 0));
  EXPECT_TRUE(shown);
  RECT r;
  GetClientRect(s, &r);
  // The width of 27 asked for gives way to the icon's 32.
  EXPECT_EQ(r.right, 32);
  HICON other = LoadIcon(inst, MAKEINTRESOURCE(2));
  // STM_SETICON hands back the icon shown until now, so the caller can still reach it.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(s, STM_SETICON, reinterpret_cast<WPARAM>(other), 0)), shown);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(s, STM_GETICON, 0, 0)), other);
  // The static still shows the icon loaded by the test, so the window goes before the icon is
  // freed.
  DestroyWindow(s);
  DestroyIcon(other);
}

TEST_F(ControlsTest, StaticTextUsesTheParentsColours) {
  hook() = [](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
    // In the 16-bit form one message serves all control kinds: the kind is in the high word of
    // lParam, the control in the low word and the device context in wParam.
    if (msg != WM_CTLCOLOR || HIWORD(lp) != CTLCOLOR_STATIC) return false;
    // The control paints with the brush after the hook has returned, so the brush must outlive the
    // call. Being static, it is also created just once however often the control asks.
    static HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
    *r = reinterpret_cast<LRESULT>(grey);
    return true;
  };
  HWND s = make("STATIC", SS_LEFT, "Pelmora 1.0 for Windows", 200, 20);
  ua::processMessages();
  EXPECT_FALSE(messagesOf(parent_, {WM_CTLCOLOR}).empty());
  for (const Seen& m : seen()) {
    if (m.msg == WM_CTLCOLOR) {
      EXPECT_EQ(HWND_OF(LOWORD(m.lParam)), s);
    }
  }
  std::string path = testsupport::makeTempDir("static") + "/s.png";
  ASSERT_TRUE(ua::captureWindow(s, path));
  QImage img(QString::fromStdString(path));
  // The text is left-aligned, so the bottom right corner shows only background, which must be the
  // parent's brush.
  EXPECT_EQ(img.pixelColor(img.width() - 2, img.height() - 2), QColor(192, 192, 192));
}

TEST_F(ControlsTest, ButtonsNotifyAndKeepTheirCheck) {
  HWND push = make("BUTTON", BS_PUSHBUTTON, "OK");
  ASSERT_TRUE(ua::pressButton(parent_, kId));
  // Comparing the whole vector means one press gives exactly one notification.
  EXPECT_EQ(notifications(), (std::vector<UINT>{BN_CLICKED}));
  // The check box takes the same id, so the push button has to be gone before pressButton looks
  // for it.
  DestroyWindow(push);
  HWND check = make("BUTTON", BS_AUTOCHECKBOX, "&Check");
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // BS_AUTOCHECKBOX flips its own check when clicked; the parent does nothing to bring this about.
  ua::pressButton(parent_, kId);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessage(check, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_EQ(IsDlgButtonChecked(parent_, kId), BST_UNCHECKED);
  EnableWindow(check, FALSE);
  EXPECT_FALSE(ua::pressButton(parent_, kId));
}

// A control that has the focus loses it, and tells its parent, before the window it is in or
// the control itself goes; nothing reaches its widget while the windows are taken down.
TEST_F(ControlsTest, DestroyingTakesTheFocusFromAControlFirst) {
  // Each control class has its own code for losing the focus, with different values, so a case
  // carries the one to look for.
  struct Case {
    LPCSTR cls;
    DWORD style;
    UINT killFocus;
  };
  const Case cases[] = {{"EDIT", WS_BORDER | ES_AUTOHSCROLL, EN_KILLFOCUS},
                        {"EDIT", ES_MULTILINE | WS_VSCROLL, EN_KILLFOCUS},
                        {"LISTBOX", LBS_NOTIFY, LBN_KILLFOCUS},
                        {"COMBOBOX", CBS_DROPDOWN, CBN_KILLFOCUS}};
  for (const Case& c : cases) {
    for (bool wholeWindow : {true, false}) {
      SCOPED_TRACE(std::string(c.cls) + (wholeWindow ? " in a destroyed window" : " destroyed"));
      HWND box = CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
      HWND ctl = CreateWindow(c.cls, "", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 150, 80, box,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kId)), nullptr, nullptr);
      ua::processMessages();
      SetFocus(ctl);
      ua::processMessages();
      ASSERT_EQ(GetFocus(), ctl);
      // The window handle and the Qt widget must both have the focus. Without a focused widget
      // there would be nothing to lose, and the case would show nothing.
      ASSERT_TRUE(QApplication::focusWidget());
      clearSeen();
      DestroyWindow(wholeWindow ? box : ctl);
      ua::processMessages();
      // Keeps the arrival order of just two events at the box: the control losing the focus and
      // the box's WM_DESTROY. Destroying the box must give both in that order; destroying the
      // control gives the first alone.
      std::vector<UINT> order;
      for (const Seen& s : seen()) {
        bool lost = s.msg == WM_COMMAND && s.wParam == kId && HIWORD(s.lParam) == c.killFocus;
        if (s.hwnd == box && (lost || s.msg == WM_DESTROY)) order.push_back(s.msg);
      }
      std::vector<UINT> expected{WM_COMMAND};
      if (wholeWindow) expected.push_back(WM_DESTROY);
      EXPECT_EQ(order, expected);
      EXPECT_EQ(GetFocus(), nullptr);
      EXPECT_FALSE(IsWindow(ctl));
      // Needed when only the control was destroyed, as the box is then still there.
      DestroyWindow(box);
      ua::processMessages();
    }
  }
}

}  // namespace
