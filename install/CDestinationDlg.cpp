// CDestinationDlg: the destination step.
#include "install/CDestinationDlg.h"

#include "afx/CDataExchange.h"
#include "install/res/resource.h"

// Moves the path between m_strPath and its control, and ends with the ID of the button chosen so
// that the caller knows which way to go.
BEGIN_MESSAGE_MAP(CDestinationDlg, CDialog)
ON_BN_CLICKED(IDC_CONTINUE, OnContinue)
ON_BN_CLICKED(IDC_BACK, OnBack)
ON_BN_CLICKED(IDC_EXIT, OnExit)
END_MESSAGE_MAP()

CDestinationDlg::CDestinationDlg(CWnd* pParent) : CDialog(IDD_DESTINATION, pParent) {}

void CDestinationDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PATH, m_strPath);
  DDV_MaxChars(pDX, m_strPath, 144);
}

BOOL CDestinationDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}

void CDestinationDlg::OnContinue() {
  // UpdateData runs DoDataExchange and gives FALSE for a path over 144 characters; the dialog then
  // stays open.
  if (UpdateData(TRUE)) EndDialog(IDC_CONTINUE);
}

void CDestinationDlg::OnBack() {
  if (UpdateData(TRUE)) EndDialog(IDC_BACK);
}

void CDestinationDlg::OnExit() { EndDialog(IDC_EXIT); }

void CDestinationDlg::OnCancel() { EndDialog(IDC_EXIT); }
