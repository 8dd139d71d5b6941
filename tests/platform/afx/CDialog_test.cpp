// CDialog with dialog data exchange: the controls filled from the members when the dialog opens,
// read back and checked on OK, and a failed check keeping the dialog open with its message.
#include "afx/CDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/platform/afx/afxwin_support.h"

using namespace afxtest;

namespace {

// A dialog over two edits whose starting values, "Ann" and 3, pass its own checks. It also notes
// what the controls showed when it opened.
class CFormDlg : public CDialog {
 public:
  CFormDlg() : CDialog(IDD_FORM) {}
  CString m_strName = "Ann";
  int m_nCount = 3;
  std::vector<std::string> m_seenAtInit;

 protected:
  // Runs in both directions, filling the controls or reading them back as pDX says. Each check
  // directly follows the exchange of its own control, because it tests the member just read and a
  // failure is reported against the control exchanged last.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, static_cast<int>(IDC_NAME), m_strName);
    DDV_MaxChars(pDX, m_strName, 5);
    DDX_Text(pDX, static_cast<int>(IDC_COUNT), m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, 0, 99);
  }
  BOOL OnInitDialog() override {
    // The base class fills the controls from the members, so it has to run before their texts are
    // read; earlier they would not yet show "Ann" and "3".
    BOOL result = CDialog::OnInitDialog();
    CString name, count;
    GetDlgItemText(static_cast<int>(IDC_NAME), name);
    GetDlgItemText(static_cast<int>(IDC_COUNT), count);
    m_seenAtInit = {name.str(), count.str()};
    return result;
  }
};

// Types into the dialog's edits and presses OK, as a user would, once per round (a failed check
// shows its box inside the press, which the test's box handler answers).
struct Typing {
  std::string name, count;
};

// The rounds are captured by value because the handler runs later, inside DoModal, when the
// argument is gone. A round that fails its check leaves the dialog open for the next one, so the
// last round must be valid for DoModal to end with IDOK.
user::automation::DialogHandler typeAndPressOk(std::vector<Typing> rounds) {
  return [rounds](HWND hDlg) {
    for (const Typing& t : rounds) {
      user::automation::setControlText(hDlg, static_cast<int>(IDC_NAME), t.name);
      user::automation::setControlText(hDlg, static_cast<int>(IDC_COUNT), t.count);
      user::automation::pressButton(hDlg, IDOK);
    }
  };
}

// Dialogs come from the resources of the program's instance.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerResources();
    ASSERT_TRUE(AfxWinInit(kInstance, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
  }
  // As a member of the fixture the application is constructed before SetUp runs, so it already
  // exists when AfxWinInit is called.
  CWinApp app;
};

TEST_F(DialogTest, ExchangesTheMembersWithTheControls) {
  CFormDlg dlg;
  // The handler is installed before DoModal, which does not return until the dialog has ended. The
  // blanks around 42 are accepted by the number exchange.
  user::automation::ScopedDialogHandler typing(typeAndPressOk({{"Bob", " 42 "}}));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_seenAtInit, (std::vector<std::string>{"Ann", "3"}));
  EXPECT_EQ(dlg.m_strName, "Bob");
  EXPECT_EQ(dlg.m_nCount, 42);
}

TEST_F(DialogTest, AFailedCheckShowsWhyAndKeepsTheDialogOpen) {
  struct Case {
    Typing bad;
    const char* message;
  };
  // "many" is no number and already fails in the exchange, while 120 converts but lies outside 0
  // to 99 and fails in the range check.
  for (Case c : {Case{{"Bob", "many"}, "Please enter an integer."},
                 Case{{"Bob", "120"}, "Please enter an integer between 0 and 99."}}) {
    SCOPED_TRACE(c.message);
    CFormDlg dlg;
    BoxAnswers boxes;
    user::automation::ScopedDialogHandler typing(typeAndPressOk({c.bad, {"Eve", "7"}}));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // One box means that only the bad round failed; the members then hold the values of the second
    // round.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, c.message);
    EXPECT_EQ(dlg.m_strName, "Eve");
    EXPECT_EQ(dlg.m_nCount, 7);
  }
}

TEST_F(DialogTest, TheLengthCheckLimitsTheEditAndRefusesLongerTexts) {
  CFormDlg dlg;
  BoxAnswers boxes;
  user::automation::ScopedDialogHandler typing([](HWND hDlg) {
    // Typing stops at the limit; a text set by the program is checked on OK.
    user::automation::setControlText(hDlg, static_cast<int>(IDC_NAME), "Bobby!");
    char typed[16] = {0};
    GetDlgItemText(hDlg, static_cast<int>(IDC_NAME), typed, sizeof typed);
    EXPECT_STREQ(typed, "Bobby");
    // Setting the text directly goes past the edit's limit, so all six characters reach the check,
    // which allows five. The press after it shows the one box expected below.
    SetDlgItemText(hDlg, static_cast<int>(IDC_NAME), "Bobby!");
    user::automation::pressButton(hDlg, IDOK);
    user::automation::setControlText(hDlg, static_cast<int>(IDC_NAME), "Bo");
    user::automation::pressButton(hDlg, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Please enter no more than 5 characters.");
  EXPECT_EQ(dlg.m_strName, "Bo");
}

// Cancel ends the dialog without reading the controls back, so the typed "Zed" is dropped.
TEST_F(DialogTest, CancelLeavesTheMembers) {
  CFormDlg dlg;
  user::automation::ScopedDialogHandler typing([](HWND hDlg) {
    user::automation::setControlText(hDlg, static_cast<int>(IDC_NAME), "Zed");
    user::automation::pressButton(hDlg, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_strName, "Ann");
}

}  // namespace

namespace {

TEST_F(DialogTest, TheApplicationsDialogColoursPaintDialogsStaticsAndButtons) {
  app.SetDialogBkColor(RGB(10, 20, 30), RGB(200, 100, 50));
  CFormDlg dlg;
  // A modeless dialog gives a live window to send messages to without a modal loop.
  ASSERT_TRUE(dlg.Create(IDD_FORM));
  HDC hdc = ::GetDC(dlg.m_hWnd);
  HWND hEdit = ::GetDlgItem(dlg.m_hWnd, static_cast<int>(IDC_NAME));
  // The text colour is set back to 0 in each round, so a colour left by the previous kind cannot
  // make the check pass.
  for (UINT kind : {CTLCOLOR_DLG, CTLCOLOR_STATIC, CTLCOLOR_BTN}) {
    SCOPED_TRACE(kind);
    ::SetTextColor(hdc, 0);
    // The message carries the window in the low word of lParam and the kind in the high word. The
    // dialog's own handle is used for all three kinds, so the kind alone decides the answer.
    auto brush = reinterpret_cast<HBRUSH>(
        dlg.SendMessage(WM_CTLCOLOR, reinterpret_cast<WPARAM>(hdc), MAKELPARAM(WORD_OF(dlg.m_hWnd), kind)));
    EXPECT_EQ(brush, app.m_hDlgBkBrush);
    EXPECT_EQ(::GetTextColor(hdc), RGB(200, 100, 50));
    EXPECT_EQ(::GetBkMode(hdc), TRANSPARENT);
  }
  // Edits are left out of the dialog colours and must not get the application's brush.
  auto editBrush = reinterpret_cast<HBRUSH>(
      dlg.SendMessage(WM_CTLCOLOR, reinterpret_cast<WPARAM>(hdc), MAKELPARAM(WORD_OF(hEdit), CTLCOLOR_EDIT)));
  EXPECT_NE(editBrush, app.m_hDlgBkBrush);
  ::ReleaseDC(dlg.m_hWnd, hdc);
  dlg.DestroyWindow();
}

TEST_F(DialogTest, AModelessDialogLivesUntilDestroyedAndCentresItself) {
  CFormDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_FORM));
  EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
  // Create runs OnInitDialog as DoModal does, so the controls are filled here too.
  EXPECT_EQ(dlg.m_seenAtInit, (std::vector<std::string>{"Ann", "3"}));
  dlg.ShowWindow(SW_SHOW);
  dlg.CenterWindow();
  CRect rc;
  dlg.GetWindowRect(&rc);
  CPoint centre = rc.CenterPoint();
  // Halving odd sizes in whole numbers can move the centre by a pixel, hence the tolerance of 1.
  EXPECT_NEAR(centre.x, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR(centre.y, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  // DestroyWindow clears m_hWnd, so the handle is kept to ask afterwards whether the window is
  // really gone.
  HWND hWnd = dlg.m_hWnd;
  EXPECT_TRUE(dlg.DestroyWindow());
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(hWnd));
}

}  // namespace
