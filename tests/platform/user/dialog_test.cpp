// Dialogs from templates: controls in dialog units, WM_INITDIALOG, the keyboard interface,
// modal results, modeless dialogs, the default button.
#include <gtest/gtest.h>

#include <QWindow>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "tests/platform/user/user_test_support.h"
#include "user/automation.h"
#include "user/resource.h"
#include "user/user_p.h"

namespace ua = user::automation;

namespace {

// Runs one dialog template as a modal or modeless dialog and checks layout, focus, keyboard
// handling and results. Most tests use run(), which starts the modal dialog and hands its window
// to a handler that plays the user; the handler has to bring about the end of the dialog, since
// the modal call returns only then. DialogProc notes what it receives in g_log, and the test reads
// that once the windows are gone. The fixture empties g_log once per test, so a test that runs the
// dialog several times keeps adding to the same message list.
constexpr int IDC_TITLE = 103;
constexpr int IDC_DIR = 112;
constexpr int IDC_BROWSE = 106;
constexpr int IDC_LIST = 114;

// An Item Properties-like dialog.
const DLGITEMTEMPLATE kItems[] = {
    {"STATIC", "&Title:", -1, SS_LEFT, 10, 7, 20, 8},
    {"EDIT", "", IDC_TITLE, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 65, 5, 120, 12},
    {"STATIC", "&Directory:", -1, SS_LEFT, 10, 37, 35, 8},
    {"EDIT", "", IDC_DIR, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_UPPERCASE, 65, 35, 120, 12},
    {"BUTTON", "&File...", IDC_BROWSE, BS_PUSHBUTTON | WS_TABSTOP, 195, 45, 40, 15},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 195, 6, 40, 15},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 195, 24, 40, 15},
};
// Positions and sizes are dialog units. The order of kItems matters: it is the tab order, and each
// label stands directly before the edit that its mnemonic leads to.
const DLGTEMPLATE kDialog = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE,
                             0,
                             0,
                             241,
                             88,
                             "Item Properties",
                             8,
                             "MS Sans Serif",
                             kItems};
const DIALOG_RESOURCE kDialogs[] = {{101, &kDialog}};
// Just the key for the registered resources, not a loaded module.
HINSTANCE const kInst = reinterpret_cast<HINSTANCE>(0x5000);

struct Log {
  std::vector<std::pair<UINT, WPARAM>> messages;  // WM_INITDIALOG, WM_COMMAND (id)
  std::string dir;
  int browsed = 0;
  std::vector<std::string> ending;  // the title and directory edits losing the focus, WM_DESTROY
};
Log g_log;

// The dialog procedure shared by the tests. TRUE means the message is dealt with, and FALSE leaves
// it to the dialog's default handling.
INT_PTR DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      // For this message the second value is the creation parameter (42 from run()); for
      // WM_COMMAND it is the control id.
      g_log.messages.emplace_back(msg, static_cast<WPARAM>(lParam));
      SetDlgItemText(dlg, IDC_TITLE, "Clock");
      // TRUE lets the dialog place the focus itself, on the first tab stop.
      return TRUE;
    case WM_DESTROY:
      g_log.ending.emplace_back("destroyed");
      return FALSE;
    case WM_COMMAND:
      // Edits and buttons both report through WM_COMMAND, told apart by the code in the high word
      // of lParam. The template has two edits, so a lost focus that is not the directory's is the
      // title's. After being logged, the notification leaves at the next check.
      if (HIWORD(static_cast<DWORD>(lParam)) == EN_KILLFOCUS)
        g_log.ending.emplace_back(wParam == IDC_DIR ? "directory lost the focus" : "title lost the focus");
      // BN_CLICKED is zero, so the commands made from Enter, Escape and Close pass as well as real
      // clicks.
      if (HIWORD(static_cast<DWORD>(lParam)) != BN_CLICKED) return FALSE;
      g_log.messages.emplace_back(msg, wParam);
      if (wParam == IDC_BROWSE) ++g_log.browsed;
      if (wParam == IDOK || wParam == IDCANCEL) {
        char dir[64];
        // Read while the edit still exists; after the modal call returns, only the copy in g_log
        // is left.
        GetDlgItemText(dlg, IDC_DIR, dir, sizeof dir);
        g_log.dir = dir;
        EndDialog(dlg, static_cast<int>(wParam));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    g_log = {};
    RESOURCES res;
    res.dialogs = kDialogs;
    RegisterResources(kInst, &res);
  }
  // Handles what a closed dialog left in the queue, so that it does not run during the next test.
  void TearDown() override { ua::processMessages(); }
  // Shows the dialog with the handler installed and returns the value given to EndDialog. The
  // handler object must live until DialogBoxParam returns, because it is called from inside that
  // call.
  int run(ua::DialogHandler handler) {
    ua::ScopedDialogHandler h(std::move(handler));
    return DialogBoxParam(kInst, MAKEINTRESOURCE(101), nullptr, DialogProc, 42);
  }
};

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsOfTheFont) {
  int result = run([](HWND dlg) {
    EXPECT_EQ(ua::dialogTemplateId(dlg), 101);
    char caption[32];
    GetWindowText(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "Item Properties");
    // Base units from the dialog's font.
    HDC dc = GetDC(dlg);
    // Dialog units depend on the dialog's own font, so measuring with the default font of the
    // device context would give other base units.
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(dlg, WM_GETFONT, 0, 0)));
    SIZE s{};
    GetTextExtentPoint(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &s);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    ReleaseDC(dlg, dc);
    // The horizontal base unit is the average width of the 52 letters, rounded: cx / 26 is twice
    // the average, and adding 1 before halving rounds it. A cx of 338 gives 13, then 14 / 2 = 7.
    int bx = (s.cx / 26 + 1) / 2, by = tm.tmHeight;
    RECT r{195, 6, 195 + 40, 6 + 15};
    MapDialogRect(dlg, &r);
    // A horizontal dialog unit is a quarter of bx, and the 2 rounds to the nearest pixel. With bx
    // = 7, 195 units give 1367 / 4 = 341.
    EXPECT_EQ(r.left, (195 * bx + 2) / 4);
    // Top and bottom are rounded separately and then subtracted. With by = 10 they are 26 and 8, a
    // height of 18, whereas rounding 15 units directly would give 19.
    EXPECT_EQ(r.bottom - r.top, (21 * by + 4) / 8 - (6 * by + 4) / 8);
    RECT ok;
    GetWindowRect(GetDlgItem(dlg, IDOK), &ok);
    POINT p{ok.left, ok.top};
    // The button's place is known in screen coordinates and has to be made relative to the dialog
    // before comparing it with the mapped rectangle.
    ScreenToClient(dlg, &p);
    EXPECT_EQ(p.x, r.left);
    EXPECT_EQ(p.y, r.top);
    RECT client;
    GetClientRect(dlg, &client);
    // The template's width is that of the client area, without the frame.
    EXPECT_EQ(client.right, (241 * bx + 2) / 4);
    ua::pressButton(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  ASSERT_FALSE(g_log.messages.empty());
  EXPECT_EQ(g_log.messages.front(), (std::pair<UINT, WPARAM>{WM_INITDIALOG, 42}));
}

TEST_F(DialogTest, InitDialogTrueFocusesTheFirstTabStop) {
  run([](HWND dlg) {
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_TITLE));
    // Range 0 to 5 is all of "Clock", which DialogProc set during WM_INITDIALOG.
    EXPECT_EQ(SendDlgItemMessage(dlg, IDC_TITLE, EM_GETSEL, 0, 0), MAKELONG(0, 5));  // all selected
    EndDialog(dlg, 7);
  });
}

TEST_F(DialogTest, TheFocusedEditLosesTheFocusBeforeTheDialogGoes) {
  int result = run([](HWND dlg) {
    SetFocus(GetDlgItem(dlg, IDC_DIR));
    // Moving the focus makes the title edit report its loss. That is handled and cleared first, so
    // the list holds only what the end of the dialog causes.
    ua::processDialogMessages(dlg);
    g_log.ending.clear();
    EndDialog(dlg, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  ua::processMessages();  // the dialog's widgets go here
  EXPECT_EQ(g_log.ending, (std::vector<std::string>{"directory lost the focus", "destroyed"}));
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
  EXPECT_EQ(run([](HWND dlg) { ua::sendKey(dlg, VK_RETURN); }), IDOK);
  EXPECT_EQ(run([](HWND dlg) { ua::sendKey(dlg, VK_ESCAPE); }), IDCANCEL);
  // The system menu's Close is Cancel too.
  EXPECT_EQ(run([](HWND dlg) { PostMessage(dlg, WM_SYSCOMMAND, SC_CLOSE, 0); }), IDCANCEL);
}

TEST_F(DialogTest, EnterOnAFocusedPushButtonPressesThatButton) {
  run([](HWND dlg) {
    // A focused push button takes over Enter from the default button. If OK were pressed instead,
    // the dialog would end and the count would stay 0.
    SetFocus(GetDlgItem(dlg, IDC_BROWSE));
    ua::sendKey(dlg, VK_RETURN);
    // The key only waits in the queue, so it has to be handled before EndDialog closes the dialog.
    ua::processDialogMessages(dlg);
    EndDialog(dlg, IDCANCEL);
  });
  EXPECT_EQ(g_log.browsed, 1);
}

TEST_F(DialogTest, TabMovesAmongTabStopsInOrderAndBack) {
  std::vector<int> order;
  run([&order](HWND dlg) {
    // The focus starts in the title edit. Six Tabs visit directory, File, OK and Cancel, wrap
    // round to the title and reach the directory again; Shift+Tab then returns to the title. The
    // labels lack WS_TABSTOP and are passed over.
    for (int i = 0; i < 6; ++i) {
      ua::sendKey(dlg, VK_TAB);
      ua::processDialogMessages(dlg);
      order.push_back(GetDlgCtrlID(GetFocus()));
    }
    ua::sendKey(dlg, VK_TAB, MK_SHIFT);
    ua::processDialogMessages(dlg);
    order.push_back(GetDlgCtrlID(GetFocus()));
    EndDialog(dlg, 0);
  });
  EXPECT_EQ(order, (std::vector<int>{IDC_DIR, IDC_BROWSE, IDOK, IDCANCEL, IDC_TITLE, IDC_DIR, IDC_TITLE}));
}

TEST_F(DialogTest, MnemonicsFocusTheControlAfterALabelOrPressAButton) {
  int focused = 0;
  run([&focused](HWND dlg) {
    // "D" belongs to the "Directory" label. A label cannot take the focus, so it goes to the next
    // control, the directory edit.
    ua::sendKey(dlg, 'D', ua::KEY_ALT);
    ua::processDialogMessages(dlg);
    focused = GetDlgCtrlID(GetFocus());
    // "F" belongs to a button, which is pressed rather than just focused; DialogProc counts the
    // click.
    ua::sendKey(dlg, 'F', ua::KEY_ALT);
    ua::processDialogMessages(dlg);
    EndDialog(dlg, 0);
  });
  EXPECT_EQ(focused, IDC_DIR);
  EXPECT_EQ(g_log.browsed, 1);
}

TEST_F(DialogTest, TypedTextInAnUppercaseEditIsUppercase) {
  run([](HWND dlg) {
    ua::setControlText(dlg, IDC_DIR, "c:\\windows\\syst\xe8me");
    ua::pressButton(dlg, IDOK);
  });
  // Letters beyond ASCII are converted too: \xe8 becomes \xc8 in the single-byte code page.
  EXPECT_EQ(g_log.dir, "C:\\WINDOWS\\SYST\xc8ME");
  run([](HWND dlg) {
    SetFocus(GetDlgItem(dlg, IDC_DIR));
    ua::typeText(dlg, "ab1");
    ua::processDialogMessages(dlg);
    ua::pressButton(dlg, IDOK);
  });
  EXPECT_EQ(g_log.dir, "AB1");
}

TEST_F(DialogTest, SetDefIdMovesTheDefaultButton) {
  run([](HWND dlg) {
    // The answer has the id in the low word and DC_HASDEFID in the high word, which tells a real
    // id from no default at all.
    EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    SendMessage(dlg, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, IDCANCEL, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
              DLGC_DEFPUSHBUTTON);
    // The old default button must give up its role, or two buttons would claim Enter.
    EXPECT_EQ(SendDlgItemMessage(dlg, IDOK, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
    ua::sendKey(dlg, VK_RETURN);
  });
  EXPECT_EQ(g_log.messages.back().second, static_cast<WPARAM>(IDCANCEL));
}

TEST_F(DialogTest, ModalDialogDisablesItsOwner) {
  usertest::registerRecorder();
  HWND owner = CreateWindow("Recorder", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                            nullptr, nullptr, nullptr);
  BOOL enabledInside = TRUE;
  {
    // The handler refers to locals of the test, and the block removes it before the owner is
    // destroyed.
    ua::ScopedDialogHandler h([&](HWND dlg) {
      // Noted while the dialog is up, because the owner is enabled again by the time the modal
      // call returns.
      enabledInside = IsWindowEnabled(owner);
      EXPECT_EQ(GetWindow(dlg, GW_OWNER), owner);
      EndDialog(dlg, 5);
    });
    EXPECT_EQ(DialogBoxParam(kInst, MAKEINTRESOURCE(101), owner, DialogProc, 0), 5);
  }
  EXPECT_FALSE(enabledInside);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

// What a window manager reads: a modal frame is a dialog, transient for its owner and modal to
// it, with one size (no WS_THICKFRAME); an overlapped window keeps a size the user may change.
TEST_F(DialogTest, AModalFrameIsAFixedSizeDialogModalToItsOwner) {
  usertest::registerRecorder();
  HWND owner = CreateWindow("Recorder", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                            nullptr, nullptr, nullptr);
  QWidget* ownerWidget = user::widgetOf(owner);
  ASSERT_TRUE(ownerWidget && ownerWidget->windowHandle());
  EXPECT_EQ(ownerWidget->windowType(), Qt::Window);
  // Equal minimum and maximum sizes tell a window manager that a window cannot be resized, so they
  // must differ for the owner.
  EXPECT_NE(ownerWidget->windowHandle()->minimumSize(), ownerWidget->windowHandle()->maximumSize());
  {
    ua::ScopedDialogHandler h([&](HWND dlg) {
      QWidget* w = user::widgetOf(dlg);
      ASSERT_TRUE(w && w->windowHandle());
      EXPECT_EQ(w->windowType(), Qt::Dialog);
      EXPECT_EQ(w->windowModality(), Qt::WindowModal);
      EXPECT_EQ(w->windowHandle()->transientParent(), ownerWidget->windowHandle());
      EXPECT_EQ(w->windowHandle()->minimumSize(), w->size());
      EXPECT_EQ(w->windowHandle()->maximumSize(), w->size());
      EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
      // Moved and sized by the program, it keeps the one size it was given.
      MoveWindow(dlg, 10, 10, 200, 120, TRUE);
      // The limits have to follow the new size. Old ones would hold the window to the size it had
      // before.
      EXPECT_EQ(w->windowHandle()->maximumSize(), w->size());
      EndDialog(dlg, 5);
    });
    EXPECT_EQ(DialogBoxParam(kInst, MAKEINTRESOURCE(101), owner, DialogProc, 0), 5);
  }
  DestroyWindow(owner);
}

TEST_F(DialogTest, MissingTemplateFails) {
  // The two calls fail differently, -1 for the modal one and null for the modeless one. The id is
  // given once as a number and once as "#999".
  EXPECT_EQ(DialogBox(kInst, MAKEINTRESOURCE(999), nullptr, DialogProc), -1);
  EXPECT_EQ(CreateDialog(kInst, "#999", nullptr, DialogProc), nullptr);
}

TEST_F(DialogTest, ModelessDialogNeedsIsDialogMessage) {
  HWND dlg = CreateDialogParam(kInst, "#101", nullptr, DialogProc, 9);
  ASSERT_TRUE(dlg);
  EXPECT_TRUE(IsWindowVisible(dlg));  // WS_VISIBLE in the template
  ua::sendKey(dlg, VK_ESCAPE);
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    // IsDialogMessage turns Escape into the Cancel command. When it returns true the message is
    // used up, and dispatching it as well would handle the key twice.
    if (!IsDialogMessage(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  EXPECT_FALSE(IsWindowVisible(dlg));  // EndDialog hides a modeless dialog
  // Ending a modeless dialog leaves its window in existence, so the program destroys it and this
  // still succeeds.
  EXPECT_TRUE(DestroyWindow(dlg));
}

TEST_F(DialogTest, DlgItemIntegers) {
  run([](HWND dlg) {
    // The value passes as unsigned; the last argument has it written as the signed "-12".
    SetDlgItemInt(dlg, IDC_TITLE, static_cast<UINT>(-12), TRUE);
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dlg, IDC_TITLE, &ok, TRUE)), -12);
    EXPECT_TRUE(ok);
    // Read as unsigned, the minus sign makes "-12" invalid, which only the flag reports.
    GetDlgItemInt(dlg, IDC_TITLE, &ok, FALSE);
    EXPECT_FALSE(ok);
    SetDlgItemText(dlg, IDC_TITLE, "12x");
    GetDlgItemInt(dlg, IDC_TITLE, &ok, TRUE);
    EXPECT_FALSE(ok);
    EndDialog(dlg, 0);
  });
}

}  // namespace
