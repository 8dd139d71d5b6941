// CSetupSuccessDlg: the "Setup Success" dialog after a complete installation.
#pragma once

#include "install/CCenteredDlg.h"

class CSetupSuccessDlg : public CCenteredDlg {
 public:
  explicit CSetupSuccessDlg(CWnd* pParent = nullptr);
};
