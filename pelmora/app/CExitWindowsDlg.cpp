// CExitWindowsDlg: the confirmation before the Windows session ends.
#include "pelmora/app/CExitWindowsDlg.h"

#include "pelmora/res/resource.h"

BEGIN_MESSAGE_MAP(CExitWindowsDlg, CDialog)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CExitWindowsDlg::CExitWindowsDlg(CWnd* pParent) : CDialog(IDD_EXIT_WINDOWS, pParent) {}

void CExitWindowsDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CenterWindow();
  CDialog::OnShowWindow(bShow, nStatus);
}
