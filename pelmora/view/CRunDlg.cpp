// CRunDlg: the Run dialog, and CFolderItem::Run, which shows it until the command line starts.
#include "pelmora/view/CRunDlg.h"

#include "afx/CDataExchange.h"
#include "afx/CWinApp.h"
#include "pelmora/res/resource.h"
#include "pelmora/view/BrowseForProgram.h"

BEGIN_MESSAGE_MAP(CRunDlg, CCenteredDlg)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

BOOL CFolderItem::Run(CWnd* pParentWnd) {
  // One dialog object for the whole loop, so a failed start shows the text typed last.
  CRunDlg dlg(pParentWnd);
  dlg.m_item = *this;
  for (;;) {
    if (dlg.DoModal() != IDOK) return FALSE;
    *this = dlg.m_item;
    if (Open(pParentWnd)) return TRUE;
  }
}

CRunDlg::CRunDlg(CWnd* pParent) : CCenteredDlg(IDD_RUN, pParent) {}

void CRunDlg::DoDataExchange(CDataExchange* pDX) {
  CCenteredDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_COMMAND_LINE, m_item.m_strCommandLine);
}

void CRunDlg::OnBrowse() {
  if (!BrowseForProgram(this, m_item).IsEmpty()) UpdateData(FALSE);
}
