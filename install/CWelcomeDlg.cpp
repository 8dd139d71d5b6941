// CWelcomeDlg: the welcome step.
#include "install/CWelcomeDlg.h"

#include "install/res/resource.h"

// Ends the step with a button's ID on every path, so Exit and Escape look the same to whoever
// reads the dialog's result.
BEGIN_MESSAGE_MAP(CWelcomeDlg, CCenteredDlg)
ON_BN_CLICKED(IDC_CONTINUE, OnContinue)
ON_BN_CLICKED(IDC_EXIT, OnExit)
END_MESSAGE_MAP()

CWelcomeDlg::CWelcomeDlg(CWnd* pParent) : CCenteredDlg(IDD_WELCOME, pParent) {}

void CWelcomeDlg::OnContinue() {
  UpdateData(TRUE);
  EndDialog(IDC_CONTINUE);
}

void CWelcomeDlg::OnExit() { EndDialog(IDC_EXIT); }

void CWelcomeDlg::OnCancel() { EndDialog(IDC_EXIT); }
