// CSetupSuccessDlg: the "Setup Success" dialog after a complete installation.
#pragma once

#include "afx/CCenteredDlg.h"

class CSetupSuccessDlg : public CCenteredDlg {
 public:
  explicit CSetupSuccessDlg(CWnd* pParent = nullptr);
};
