// CAboutDlg: the About box.
#include "pelmora/app/CAboutDlg.h"

#include "pelmora/res/resource.h"

// Handles only the show message: the box is centred first, then the base class gets the message
// too.
BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

void CAboutDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CenterWindow();
  CDialog::OnShowWindow(bShow, nStatus);
}
