// CItemPropertiesDlg: the Item Properties dialog (template IDD_ITEM_PROPERTIES): the title,
// command line and working directory of a copy of an item, and its icon, chosen with the Change
// Icon dialog. File... fills the command line and directory from a program chosen in the
// open-file dialog.
#pragma once

#include "afx/CCenteredDlg.h"
#include "afx/CStatic.h"
#include "pelmora/model/CFolderItem.h"

class CItemPropertiesDlg : public CCenteredDlg {
 public:
  // Loads the default item icon (104), shown while the item has no icon chosen.
  explicit CItemPropertiesDlg(CWnd* pParent = nullptr);
  ~CItemPropertiesDlg() override;

  // Shows the item's chosen icon, or the default icon, in the preview.
  void UpdateIconPreview();

  CFolderItem m_item;  // the copy being edited; the caller takes it over after IDOK
  CStatic m_wndIcon;
  HICON m_hDefaultIcon = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnBrowse();
  void OnChangeIcon();

  DECLARE_MESSAGE_MAP()

 private:
  HICON m_hPreviewIcon = nullptr;  // the icon extracted for the preview, the dialog's to destroy
};
