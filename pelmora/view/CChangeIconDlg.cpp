// CChangeIconDlg: the Change Icon dialog.
#include "pelmora/view/CChangeIconDlg.h"

#include <cstdint>

#include "afx/CFileDialog.h"
#include "afx/CGdiObject.h"
#include "afx/CWinApp.h"
#include "gdi/gdi.h"
#include "pelmora/res/resource.h"
#include "shell/shell.h"

// Keeps icon handles as the item data of an owner-drawn list, paints them on request and turns the
// selection back into a file and an index. Opening the dialog and browsing both call SetFileName
// before FillIconList, because the fill reads m_strFile and corrects m_nIndex. The handles in
// m_icons belong to the dialog and are destroyed on each refill and at the end, while the default
// icon is only borrowed.
BEGIN_MESSAGE_MAP(CChangeIconDlg, CCenteredDlg)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_BN_CLICKED(IDC_ICON_BROWSE, OnBrowse)
ON_LBN_DBLCLK(IDC_ICON_LIST, OnDblclkIconList)
END_MESSAGE_MAP()

CChangeIconDlg::CChangeIconDlg(CWnd* pParent, HICON hDefaultIcon, LPCSTR lpszFile, int nIndex)
    : CCenteredDlg(IDD_CHANGE_ICON, pParent),
      m_strFile(lpszFile),
      m_nIndex(nIndex),
      m_hDefaultIcon(hDefaultIcon) {}

CChangeIconDlg::~CChangeIconDlg() { ReleaseIcons(); }

void CChangeIconDlg::ReleaseIcons() {
  for (HICON hIcon : m_icons) ::DestroyIcon(hIcon);
  m_icons.clear();
}

BOOL CChangeIconDlg::OnInitDialog() {
  CCenteredDlg::OnInitDialog();
  SetFileName(m_strFile);
  FillIconList();
  return TRUE;
}

void CChangeIconDlg::SetFileName(LPCSTR lpszFile) {
  m_strFile = lpszFile;
  SendDlgItemMessage(IDC_ICON_FILE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_strFile)));
}

void CChangeIconDlg::FillIconList() {
  SendDlgItemMessage(IDC_ICON_LIST, LB_RESETCONTENT);
  // Destroyed only after the list is emptied, so no entry still refers to a dead handle.
  ReleaseIcons();
  SendDlgItemMessage(IDC_ICON_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_hDefaultIcon));
  HINSTANCE hInstance = AfxGetInstanceHandle();
  // The count is the value of the returned handle; 1 also means a file that is no icon file.
  auto nIcons = static_cast<int>(
      reinterpret_cast<std::uintptr_t>(::ExtractIcon(hInstance, m_strFile, static_cast<UINT>(-1))));
  for (int i = 0; i < nIcons; i++) {
    HICON hIcon = ::ExtractIcon(hInstance, m_strFile, static_cast<UINT>(i));
    // An index without an icon still gets an entry, with NULL data that OnDrawItem leaves as bare
    // background, so icon i stays at position i + 1.
    if (reinterpret_cast<std::uintptr_t>(hIcon) <= 1) hIcon = nullptr;
    if (hIcon != nullptr) m_icons.push_back(hIcon);
    SendDlgItemMessage(IDC_ICON_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(hIcon));
  }
  // With 3 icons, index 2 selects entry 3, while index 3 or a negative one becomes -1 and selects
  // entry 0.
  if (m_nIndex >= nIcons || m_nIndex < 0) m_nIndex = -1;
  SendDlgItemMessage(IDC_ICON_LIST, LB_SETCURSEL, static_cast<WPARAM>(m_nIndex + 1));
}

void CChangeIconDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (nIDCtl != IDC_ICON_LIST) {
    CCenteredDlg::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
    return;
  }
  // Square entries as tall as the list: one icon per column, paged by the scroll bar.
  CRect rcList;
  ::GetClientRect(::GetDlgItem(m_hWnd, IDC_ICON_LIST), &rcList);
  lpMeasureItemStruct->itemWidth = static_cast<UINT>(rcList.Height());
  lpMeasureItemStruct->itemHeight = static_cast<UINT>(rcList.Height());
}

void CChangeIconDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (nIDCtl != IDC_ICON_LIST) {
    CCenteredDlg::OnDrawItem(nIDCtl, lpDrawItemStruct);
    return;
  }
  const RECT& rc = lpDrawItemStruct->rcItem;
  HBRUSH hBrush = ::CreateSolidBrush(
      ::GetSysColor(lpDrawItemStruct->itemState & ODS_SELECTED ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  ::FillRect(lpDrawItemStruct->hDC, &rc, hBrush);
  ::DeleteObject(hBrush);
  // Half of the 32-pixel icon is taken off the centre: in an entry 40 wide starting at 0, the icon
  // starts at 20 - 16 = 4.
  if (auto hIcon = reinterpret_cast<HICON>(lpDrawItemStruct->itemData))
    ::DrawIcon(lpDrawItemStruct->hDC, rc.left + (rc.right - rc.left) / 2 - 16,
               rc.top + (rc.bottom - rc.top) / 2 - 16, hIcon);
}

void CChangeIconDlg::OnBrowse() {
  CString strFilter = AfxLoadString(IDS_ICON_FILTER);
  CString strTitle = AfxLoadString(IDS_BROWSE);
  CFileDialog dlg(TRUE, nullptr, m_strFile, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOTESTFILECREATE,
                  strFilter, this);
  dlg.m_ofn.lpstrTitle = strTitle;
  if (dlg.DoModal() != IDOK) return;
  SetFileName(dlg.GetPathName());
  // The old index belonged to the previous file; FillIconList turns 0 into -1 if the new one
  // yields no icons.
  m_nIndex = 0;
  FillIconList();
}

void CChangeIconDlg::OnDblclkIconList() { OnOK(); }

void CChangeIconDlg::OnOK() {
  auto nSel = static_cast<int>(SendDlgItemMessage(IDC_ICON_LIST, LB_GETCURSEL));
  // LB_ERR is itself -1, so without the test a missing selection would become -2; as it is, it
  // counts as the default entry.
  m_nIndex = nSel == LB_ERR ? -1 : nSel - 1;
  if (m_nIndex == -1) m_strFile.Empty();
  CCenteredDlg::OnOK();
}
