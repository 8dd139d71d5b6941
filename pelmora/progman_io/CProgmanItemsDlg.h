// CProgmanItemsDlg: lists the titles of a Program Manager group's items (dialog
// IDD_PROGMAN_ITEMS) and hands back the item lines of the titles the user selected.
#pragma once

#include "afx/CCenteredDlg.h"
#include "afx/CStatic.h"
#include "afx/CString.h"
#include "afx/CStringArray.h"

class CProgmanItemsDlg : public CCenteredDlg {
 public:
  CProgmanItemsDlg(LPCSTR pszGroupName, CWnd* pParent = nullptr);

  CString m_strGroupName;
  CStringArray m_arrItemLines;      // every item line of the group, in Program Manager's order
  CStringArray m_arrSelectedLines;  // after OK: the lines of the selected entries, in list order
  CStatic m_wndGroupName;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSelectAll();

  DECLARE_MESSAGE_MAP()
};
