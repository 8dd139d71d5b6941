// CRestartDlg: the offer to restart Windows; IDOK restarts, IDCANCEL ("Continue") does not.
#pragma once

#include "afx/CCenteredDlg.h"

class CRestartDlg : public CCenteredDlg {
 public:
  explicit CRestartDlg(CWnd* pParent = nullptr);
};
