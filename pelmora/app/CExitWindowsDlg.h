// CExitWindowsDlg: the confirmation before the Windows session ends (dialog IDD_EXIT_WINDOWS), centred over
// its owner when shown.
#pragma once

#include "afx/CDialog.h"

class CExitWindowsDlg : public CDialog {
 public:
  explicit CExitWindowsDlg(CWnd* pParent = nullptr);

 protected:
  void OnShowWindow(BOOL bShow, UINT nStatus);

  DECLARE_MESSAGE_MAP()
};
