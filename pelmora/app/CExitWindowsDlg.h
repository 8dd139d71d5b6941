// CExitWindowsDlg: the confirmation before the Windows session ends (dialog IDD_EXIT_WINDOWS), centred over
// its owner when shown.
#pragma once

#include "afx/CCenteredDlg.h"

class CExitWindowsDlg : public CCenteredDlg {
 public:
  explicit CExitWindowsDlg(CWnd* pParent = nullptr);
};
