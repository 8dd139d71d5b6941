// CCenteredDlg: a dialog of the setup program that centres itself over its owner each time it
// is shown (every one of them but the destination dialog, which centres once it is made).
#pragma once

#include "afx/CDialog.h"

class CCenteredDlg : public CDialog {
 public:
  explicit CCenteredDlg(UINT nIDTemplate, CWnd* pParent = nullptr) : CDialog(nIDTemplate, pParent) {}

 protected:
  void OnShowWindow(BOOL bShow, UINT nStatus);

  DECLARE_MESSAGE_MAP()
};
