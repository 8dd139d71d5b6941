// CProgmanItemsDlg: one list entry per item line of the group, so that list position i always
// stands for line i, and the selected lines back in the group's order.
#include "pelmora/progman_io/CProgmanItemsDlg.h"

#include <memory>
#include <new>

#include "afx/CDataExchange.h"
#include "pelmora/res/resource.h"
#include "progman/CProgmanLink.h"

BEGIN_MESSAGE_MAP(CProgmanItemsDlg, CCenteredDlg)
ON_BN_CLICKED(IDC_SELECT_ALL, OnSelectAll)
END_MESSAGE_MAP()

CProgmanItemsDlg::CProgmanItemsDlg(LPCSTR pszGroupName, CWnd* pParent)
    : CCenteredDlg(IDD_PROGMAN_ITEMS, pParent), m_strGroupName(pszGroupName) {}

void CProgmanItemsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GROUP, m_wndGroupName);
}

BOOL CProgmanItemsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_wndGroupName.SetWindowText(m_strGroupName);
  CProgmanLink link;
  if (!link.GetGroupItems(m_strGroupName, m_arrItemLines)) return TRUE;
  for (int i = 0; i < m_arrItemLines.GetSize(); i++) {
    // An empty line parses to nothing; its entry stays empty so the positions keep matching.
    CString strTitle, strCommandLine, strDirectory, strIconPath;
    SHORT nIconIndex = 0;
    CProgmanLink::ParseItemLine(m_arrItemLines[i], strTitle, strCommandLine, strDirectory, strIconPath,
                                nIconIndex);
    SendDlgItemMessage(IDC_ITEM_NAMES, LB_INSERTSTRING, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(static_cast<LPCSTR>(strTitle)));
  }
  SendDlgItemMessage(IDC_ITEM_NAMES, LB_SETCURSEL, 0);
  return TRUE;
}

void CProgmanItemsDlg::OnSelectAll() {
  SendDlgItemMessage(IDC_ITEM_NAMES, LB_SETSEL, TRUE, static_cast<LPARAM>(-1));
}

void CProgmanItemsDlg::OnOK() {
  int nCount = static_cast<int>(SendDlgItemMessage(IDC_ITEM_NAMES, LB_GETSELCOUNT));
  if (nCount > 0) {
    std::unique_ptr<SHORT[]> pPositions(new (std::nothrow) SHORT[nCount]);
    if (pPositions != nullptr &&
        SendDlgItemMessage(IDC_ITEM_NAMES, LB_GETSELITEMS, static_cast<WPARAM>(nCount),
                           reinterpret_cast<LPARAM>(pPositions.get())) != LB_ERR) {
      for (int i = 0; i < nCount; i++) {
        int nLine = pPositions[i];
        if (nLine >= 0 && nLine < m_arrItemLines.GetSize()) m_arrSelectedLines.Add(m_arrItemLines[nLine]);
      }
    }
  }
  CDialog::OnOK();
}
