// CSetupSuccessDlg: the "Setup Success" dialog after a complete installation.
#include "install/CSetupSuccessDlg.h"

#include "install/res/resource.h"

CSetupSuccessDlg::CSetupSuccessDlg(CWnd* pParent) : CCenteredDlg(IDD_SETUP_SUCCESS, pParent) {}
