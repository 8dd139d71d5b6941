// CDiskSpaceDlg: the two sizes shown in their static controls.
#include "install/CDiskSpaceDlg.h"

#include "afx/CDataExchange.h"
#include "install/res/resource.h"

CDiskSpaceDlg::CDiskSpaceDlg(CWnd* pParent) : CCenteredDlg(IDD_DISK_SPACE, pParent) {}

void CDiskSpaceDlg::DoDataExchange(CDataExchange* pDX) {
  CCenteredDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SPACE_NEEDED, m_strNeeded);
  DDX_Text(pDX, IDC_SPACE_AVAILABLE, m_strAvailable);
}
