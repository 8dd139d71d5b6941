// CCenteredDlg: centring on WM_SHOWWINDOW, then the default processing.
#include "afx/CCenteredDlg.h"

BEGIN_MESSAGE_MAP(CCenteredDlg, CDialog)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CCenteredDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CenterWindow();
  CDialog::OnShowWindow(bShow, nStatus);
}
