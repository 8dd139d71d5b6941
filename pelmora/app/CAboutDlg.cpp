// CAboutDlg: the About box.
#include "pelmora/app/CAboutDlg.h"

#include "pelmora/res/resource.h"

CAboutDlg::CAboutDlg(CWnd* pParent) : CCenteredDlg(IDD_ABOUTBOX, pParent) {}
