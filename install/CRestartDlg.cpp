// CRestartDlg: the offer to restart Windows; IDOK restarts, IDCANCEL ("Continue") does not.
#include "install/CRestartDlg.h"

#include "install/res/resource.h"

CRestartDlg::CRestartDlg(CWnd* pParent) : CCenteredDlg(IDD_RESTART, pParent) {}
