// CSetupFailedDlg: the "Setup Failed" dialog that ends every run that did not install.
#include "install/CSetupFailedDlg.h"

#include "install/res/resource.h"

CSetupFailedDlg::CSetupFailedDlg(CWnd* pParent) : CCenteredDlg(IDD_SETUP_FAILED, pParent) {}
