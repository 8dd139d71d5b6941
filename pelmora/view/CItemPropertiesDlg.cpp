// CItemPropertiesDlg: the Item Properties dialog, and CFolderItem::EditProperties, which runs it.
#include "pelmora/view/CItemPropertiesDlg.h"

#include <cstdint>

#include "afx/CDataExchange.h"
#include "afx/CWinApp.h"
#include "pelmora/res/resource.h"
#include "pelmora/view/BrowseForProgram.h"
#include "pelmora/view/CChangeIconDlg.h"
#include "shell/shell.h"

// Edits a copy of a folder item and hands it back only on OK. EditProperties puts the copy into
// m_item; data exchange moves its three texts to and from the controls, while Browse and Change
// Icon alter m_item directly and then refresh what is shown.
BEGIN_MESSAGE_MAP(CItemPropertiesDlg, CCenteredDlg)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_CHANGE_ICON, OnChangeIcon)
END_MESSAGE_MAP()

BOOL CFolderItem::EditProperties(CWnd* pParentWnd) {
  CItemPropertiesDlg dlg(pParentWnd);
  dlg.m_item = *this;
  // On Cancel the original item has not been touched. TRUE means OK was pressed, even if nothing
  // was changed.
  if (dlg.DoModal() != IDOK) return FALSE;
  *this = dlg.m_item;  // also empties the icon cache, so the next paint derives the icon again
  return TRUE;
}

CItemPropertiesDlg::CItemPropertiesDlg(CWnd* pParent) : CCenteredDlg(IDD_ITEM_PROPERTIES, pParent) {
  m_hDefaultIcon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_DEFAULT_ITEM));
}

CItemPropertiesDlg::~CItemPropertiesDlg() {
  if (m_hPreviewIcon != nullptr) ::DestroyIcon(m_hPreviewIcon);
  if (m_hDefaultIcon != nullptr) ::DestroyIcon(m_hDefaultIcon);
}

void CItemPropertiesDlg::DoDataExchange(CDataExchange* pDX) {
  CCenteredDlg::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ITEM_ICON, m_wndIcon);
  DDX_Text(pDX, IDC_ITEM_TITLE, m_item.m_strTitle);
  DDX_Text(pDX, IDC_COMMAND_LINE, m_item.m_strCommandLine);
  DDX_Text(pDX, IDC_DIRECTORY, m_item.m_strDirectory);
}

BOOL CItemPropertiesDlg::OnInitDialog() {
  // Has to come first: the initial data exchange attaches m_wndIcon, which the preview sends its
  // message to.
  CCenteredDlg::OnInitDialog();
  UpdateIconPreview();
  return TRUE;
}

void CItemPropertiesDlg::UpdateIconPreview() {
  HICON hIcon = m_hDefaultIcon;
  HICON hExtracted = nullptr;
  // An index of -1 means no icon was chosen, and the default stays.
  if (m_item.m_nIconIndex != -1) {
    // Going through WORD stops sign extension: a stored -2 is passed as 65534, not as 4294967294.
    hExtracted = ::ExtractIcon(AfxGetInstanceHandle(), m_item.m_strIconFile,
                               static_cast<UINT>(static_cast<WORD>(m_item.m_nIconIndex)));
    // No icon at that index (NULL) or no icon file at all (1): the preview shows none.
    if (reinterpret_cast<std::uintptr_t>(hExtracted) <= 1) hExtracted = nullptr;
    hIcon = hExtracted;
  }
  // The control gets the new icon before the old one is destroyed, so it is not left with a dead
  // handle. m_hPreviewIcon takes only an extracted icon, which keeps the default from being
  // destroyed here.
  m_wndIcon.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0);
  if (m_hPreviewIcon != nullptr) ::DestroyIcon(m_hPreviewIcon);
  m_hPreviewIcon = hExtracted;
}

void CItemPropertiesDlg::OnBrowse() {
  CString strPath = BrowseForProgram(this, m_item);
  if (strPath.IsEmpty()) return;
  // A title already present is kept; only an empty one is derived from the chosen path.
  if (m_item.m_strTitle.IsEmpty()) m_item.m_strTitle = CFolderItem::TitleFromPath(strPath);
  UpdateData(FALSE);
}

void CItemPropertiesDlg::OnChangeIcon() {
  CChangeIconDlg dlg(this, m_hDefaultIcon, m_item.m_strIconFile, m_item.m_nIconIndex);
  if (dlg.DoModal() != IDOK) return;
  // File and index are taken together, as an index only has meaning within its file.
  m_item.m_strIconFile = dlg.m_strFile;
  m_item.m_nIconIndex = static_cast<SHORT>(dlg.m_nIndex);
  UpdateIconPreview();
}
