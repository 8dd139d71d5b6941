// CChangeIconDlg: the Change Icon dialog (template IDD_CHANGE_ICON): the icons of a file side by
// side in an owner-drawn list, after a first entry that stands for the item's default icon.
// Entry k + 1 is icon k of the file, so the chosen index is the entry's position minus 1.
#pragma once

#include <vector>

#include "afx/CCenteredDlg.h"
#include "afx/CString.h"

class CChangeIconDlg : public CCenteredDlg {
 public:
  // The default icon stays the caller's; the file and index are the item's present choice.
  CChangeIconDlg(CWnd* pParent, HICON hDefaultIcon, LPCSTR lpszFile, int nIndex);
  ~CChangeIconDlg() override;

  // Stores the file name and shows it.
  void SetFileName(LPCSTR lpszFile);
  // Lists the default icon and the icons of m_strFile, and selects the entry of m_nIndex (the
  // default entry when the file has no such icon).
  void FillIconList();

  CString m_strFile;  // empty after OK on the default entry
  int m_nIndex;       // -1 for the default entry
  HICON m_hDefaultIcon;

 protected:
  BOOL OnInitDialog() override;
  // The chosen entry: its index, and no file for the default entry.
  void OnOK() override;
  void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  void OnBrowse();
  void OnDblclkIconList();

  DECLARE_MESSAGE_MAP()

 private:
  // The icons extracted for the list; they stay valid while it shows them.
  void ReleaseIcons();
  std::vector<HICON> m_icons;
};
