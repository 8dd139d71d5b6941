// CRebootDlg: the offer to reboot the machine; IDOK reboots, IDCANCEL ("Continue") does not.
#include "install/CRebootDlg.h"

#include "install/res/resource.h"

CRebootDlg::CRebootDlg(CWnd* pParent) : CCenteredDlg(IDD_REBOOT, pParent) {}
