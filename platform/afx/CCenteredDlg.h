// CCenteredDlg: a dialog that centres itself over its owner (CWnd::CenterWindow) each time it is
// shown; the base of the programs' dialogs that do.
#pragma once

#include "afx/CDialog.h"

class CCenteredDlg : public CDialog {
 public:
  CCenteredDlg() = default;
  explicit CCenteredDlg(UINT nIDTemplate, CWnd* pParent = nullptr) : CDialog(nIDTemplate, pParent) {}

 protected:
  void OnShowWindow(BOOL bShow, UINT nStatus);

  DECLARE_MESSAGE_MAP()
};
