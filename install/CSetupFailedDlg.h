// CSetupFailedDlg: the "Setup Failed" dialog that ends every run that did not install.
#pragma once

#include "afx/CCenteredDlg.h"

class CSetupFailedDlg : public CCenteredDlg {
 public:
  explicit CSetupFailedDlg(CWnd* pParent = nullptr);
};
