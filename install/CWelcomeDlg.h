// CWelcomeDlg: the wizard's first step; ends with IDC_CONTINUE or IDC_EXIT (also for Escape and
// Close).
#pragma once

#include "afx/CCenteredDlg.h"

class CWelcomeDlg : public CCenteredDlg {
 public:
  explicit CWelcomeDlg(CWnd* pParent = nullptr);

 protected:
  void OnContinue();
  void OnExit();
  void OnCancel() override;

  DECLARE_MESSAGE_MAP()
};
