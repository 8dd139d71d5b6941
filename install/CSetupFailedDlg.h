// CSetupFailedDlg: the "Setup Failed" dialog that ends every run that did not install.
#pragma once

#include "install/CCenteredDlg.h"

class CSetupFailedDlg : public CCenteredDlg {
 public:
  explicit CSetupFailedDlg(CWnd* pParent = nullptr);
};
