// CProgmanGroupsDlg: asks for a Program Manager group (dialog IDD_PROGMAN_GROUPS), offering the
// groups Program Manager has, sorted, with the first one in the edit field. Any typed name is
// taken as it stands.
#pragma once

#include "afx/CCenteredDlg.h"
#include "afx/CString.h"

class CProgmanGroupsDlg : public CCenteredDlg {
 public:
  explicit CProgmanGroupsDlg(CWnd* pParent = nullptr);

  CString m_strGroupName;  // the combo box's text after OK

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
