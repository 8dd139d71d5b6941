// CFileDialog: the framework's filter form reaches the common dialog, and the chosen file's
// parts come back.
#include "afx/CFileDialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/environment.h"
#include "tests/support/support.h"
#include "user/automation.h"

namespace {

// Drives the common dialog without a user: a scoped handler runs while DoModal has the dialog
// open, copies what the controls show, types a name and presses a button. The test then reads the
// result from the dialog object. The handler has to be in place before DoModal, because that call
// does not return until the dialog ends.
TEST(CFileDialogTest, TheFilterTheNameAndTheChosenFile) {
  testsupport::writeFile(*host::toHostPath("C:\\") + "/TOOL.EXE", "x");
  testsupport::writeFile(*host::toHostPath("C:\\") + "/README.TXT", "x");
  std::vector<std::string> types, files;
  user::automation::ScopedDialogHandler handler([&](HWND hDlg) {
    for (int i = 0; i < SendDlgItemMessage(hDlg, cmb1, CB_GETCOUNT, 0, 0); ++i) {
      char text[64] = {0};
      SendDlgItemMessage(hDlg, cmb1, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      types.push_back(text);
    }
    for (int i = 0; i < SendDlgItemMessage(hDlg, lst1, LB_GETCOUNT, 0, 0); ++i) {
      char text[64] = {0};
      SendDlgItemMessage(hDlg, lst1, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      files.push_back(text);
    }
    char title[64];
    GetWindowText(hDlg, title, sizeof title);
    EXPECT_STREQ(title, "Browse");
    // The typed name has no extension; the "exe" given to the constructor completes it, so "tool"
    // comes back as C:\TOOL.EXE.
    user::automation::setControlText(hDlg, edt1, "tool");
    user::automation::pressButton(hDlg, IDOK);
  });
  CFileDialog dialog(TRUE, "exe", "C:\\", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     "Programs|*.exe;*.pif;*.com;*.bat|All Files (*.*)|*.*||");
  dialog.m_ofn.lpstrTitle = "Browse";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(types, (std::vector<std::string>{"Programs", "All Files (*.*)"}));
  // README.TXT is absent because the first filter is in force and none of its patterns matches
  // .TXT.
  EXPECT_EQ(files, (std::vector<std::string>{"tool.exe"}));
  EXPECT_EQ(dialog.GetPathName(), "C:\\TOOL.EXE");
  EXPECT_EQ(dialog.GetFileName(), "TOOL.EXE");
  EXPECT_EQ(dialog.GetFileExt(), "EXE");
  EXPECT_EQ(dialog.GetFileTitle(), "TOOL");
}

TEST(CFileDialogTest, CancelGivesCancel) {
  user::automation::ScopedDialogHandler handler(
      [](HWND hDlg) { user::automation::pressButton(hDlg, IDCANCEL); });
  CFileDialog dialog(FALSE);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
