// CProgmanGroupsDlg: the group names from Program Manager into the combo box, and the chosen or
// typed name back.
#include "pelmora/progman_io/CProgmanGroupsDlg.h"

#include "afx/CDataExchange.h"
#include "afx/CStringArray.h"
#include "pelmora/res/resource.h"
#include "progman/CProgmanLink.h"

BEGIN_MESSAGE_MAP(CProgmanGroupsDlg, CDialog)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CProgmanGroupsDlg::CProgmanGroupsDlg(CWnd* pParent) : CDialog(IDD_PROGMAN_GROUPS, pParent) {}

void CProgmanGroupsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBString(pDX, IDC_GROUP_NAME, m_strGroupName);
}

BOOL CProgmanGroupsDlg::OnInitDialog() {
  // The base call runs DoDataExchange, so it comes before the box is filled; the selection made
  // below then decides what the edit field shows.
  CDialog::OnInitDialog();
  CProgmanLink link;
  CStringArray names;
  // When Program Manager gives no names the list stays empty, and the user can still type one.
  if (link.GetGroupNames(names)) {
    for (int i = 0; i < names.GetSize(); i++)
      SendDlgItemMessage(IDC_GROUP_NAME, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(static_cast<LPCSTR>(names[i])));
    // The box sorts as it adds, so index 0 is the first name in sorted order, not necessarily
    // names[0].
    SendDlgItemMessage(IDC_GROUP_NAME, CB_SETCURSEL, 0);
  }
  return TRUE;
}

void CProgmanGroupsDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CenterWindow();
  CDialog::OnShowWindow(bShow, nStatus);
}
