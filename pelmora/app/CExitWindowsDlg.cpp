// CExitWindowsDlg: the confirmation before the Windows session ends.
#include "pelmora/app/CExitWindowsDlg.h"

#include "pelmora/res/resource.h"

CExitWindowsDlg::CExitWindowsDlg(CWnd* pParent) : CCenteredDlg(IDD_EXIT_WINDOWS, pParent) {}
