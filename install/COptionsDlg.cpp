// COptionsDlg: filling and drawing the option list and saving the choice.
#include "install/COptionsDlg.h"

#include <cstdio>
#include <vector>

#include "afx/CDC.h"
#include "afx/CGdiObject.h"
#include "install/CInstallApp.h"
#include "install/CSetupSection.h"
#include "install/res/resource.h"

// Lets the user pick optional parts from a list whose items are pointers to the application's
// CSetupSection objects. OnInitDialog adds them, OnDrawItem paints each from its pointer, and
// SaveSelection writes the choice back to m_bSelected when Continue is pressed. The sections must
// therefore outlive the dialog.
BEGIN_MESSAGE_MAP(COptionsDlg, CCenteredDlg)
ON_WM_DRAWITEM()
ON_BN_CLICKED(IDC_CONTINUE, OnContinue)
ON_BN_CLICKED(IDC_EXIT, OnExit)
END_MESSAGE_MAP()

COptionsDlg::COptionsDlg(CWnd* pParent) : CCenteredDlg(IDD_OPTIONS, pParent) {}

CInstallApp* COptionsDlg::App() const { return static_cast<CInstallApp*>(AfxGetApp()); }

BOOL COptionsDlg::OnInitDialog() {
  CCenteredDlg::OnInitDialog();
  for (CSetupSection* pSection = App()->GetFirstSection(); pSection; pSection = App()->GetNextSection()) {
    if (!pSection->m_bOptional) continue;
    // The list stores the pointer itself as item data instead of a string.
    auto nIndex = static_cast<int>(
        SendDlgItemMessage(IDC_OPTION_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pSection)));
    // In a multiple-selection list the state goes first and the index second. This brings back an
    // earlier choice when the user returns to this step.
    SendDlgItemMessage(IDC_OPTION_LIST, LB_SETSEL, pSection->m_bSelected, nIndex);
  }
  SendDlgItemMessage(IDC_OPTION_LIST, LB_SETTOPINDEX, 0, 0);
  return TRUE;
}

void COptionsDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (nIDCtl != IDC_OPTION_LIST) {
    CCenteredDlg::OnDrawItem(nIDCtl, lpDrawItemStruct);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  CRect rcItem(lpDrawItemStruct->rcItem);
  CBrush brWindow(GetSysColor(COLOR_WINDOW));
  pDC->FillRect(rcItem, &brWindow);

  auto* pSection = reinterpret_cast<CSetupSection*>(lpDrawItemStruct->itemData);
  // An empty list that has the focus sends item number -1; then only the background and the focus
  // frame are drawn.
  if (pSection && static_cast<int>(lpDrawItemStruct->itemID) >= 0) {
    // The row height sizes the check box: at 20 pixels a 20 by 20 square shrinks by 4 on each side
    // to 12 by 12, and the text starts 20 pixels in.
    int h = rcItem.Height();
    CRect rcText(rcItem.left + h, rcItem.top, rcItem.right, rcItem.bottom);
    CRect rcBox(rcItem.left, rcItem.top, rcItem.left + h, rcItem.top + h);
    rcBox.DeflateRect(h / 5, h / 5);
    CBrush brFrame(GetSysColor(COLOR_WINDOWFRAME));
    if (lpDrawItemStruct->itemState & ODS_SELECTED)
      pDC->FillRect(rcBox, &brFrame);
    else
      pDC->FrameRect(rcBox, &brFrame);
    pDC->DrawText(pSection->m_strDescription, -1, rcText, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    pDC->DrawText(FormatSize(pSection->m_lTotalSize), -1, rcText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  }
  if (lpDrawItemStruct->itemState & ODS_FOCUS) pDC->DrawFocusRect(rcItem);
}

CString COptionsDlg::FormatSize(LONG lBytes) {
  char szSize[32];
  // The trailing blank keeps the right-aligned size off the edge: 1,234,567 gives "1234 KB ".
  std::snprintf(szSize, sizeof szSize, "%ld KB ", static_cast<long>(lBytes / 1000));
  return szSize;
}

int COptionsDlg::SaveSelection() {
  for (CSetupSection* pSection = App()->GetFirstSection(); pSection; pSection = App()->GetNextSection()) {
    // All optional parts are cleared first, so one deselected in the list does not stay chosen.
    // Parts that are not optional keep their state.
    if (pSection->m_bOptional) pSection->m_bSelected = FALSE;
  }
  auto nCount = static_cast<int>(SendDlgItemMessage(IDC_OPTION_LIST, LB_GETSELCOUNT, 0, 0));
  // Covers both an empty choice, 0, and the list's error value, -1.
  if (nCount <= 0) return nCount;
  std::vector<SHORT> indexes(static_cast<std::size_t>(nCount));
  auto nGot = static_cast<int>(
      SendDlgItemMessage(IDC_OPTION_LIST, LB_GETSELITEMS, nCount, reinterpret_cast<LPARAM>(indexes.data())));
  for (int i = 0; i < nGot; i++) {
    auto* pSection =
        reinterpret_cast<CSetupSection*>(SendDlgItemMessage(IDC_OPTION_LIST, LB_GETITEMDATA, indexes[i], 0));
    if (pSection) pSection->m_bSelected = TRUE;
  }
  return nGot;
}

void COptionsDlg::OnContinue() {
  UpdateData(TRUE);
  // With nothing chosen the dialog stays open, and the next Continue saves afresh.
  if (SaveSelection() < 1) {
    CString strText = AfxLoadString(IDS_SELECT_AN_OPTION);
    MessageBox(strText, App()->m_strMessageBoxTitle, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDC_CONTINUE);
}

void COptionsDlg::OnExit() { EndDialog(IDC_EXIT); }

// Escape would otherwise close with IDCANCEL; this way it gives the same result as the Exit
// button. Neither saves the selection.
void COptionsDlg::OnCancel() { EndDialog(IDC_EXIT); }
