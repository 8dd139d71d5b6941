// CReadDlg: the read-me dialog.
#include "install/CReadDlg.h"

#include "afx/CDataExchange.h"
#include "install/res/resource.h"

// Shows a text its caller has put into m_strText: DoModal leads to OnInitDialog, where the base
// class call moves it into the control.
CReadDlg::CReadDlg(LPCSTR pszCaption, CWnd* pParent)
    : CCenteredDlg(IDD_READ, pParent), m_strCaption(pszCaption) {}

void CReadDlg::DoDataExchange(CDataExchange* pDX) {
  CCenteredDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_READ_TEXT, m_strText);
}

BOOL CReadDlg::OnInitDialog() {
  CCenteredDlg::OnInitDialog();
  SetWindowText(m_strCaption);
  return TRUE;
}
