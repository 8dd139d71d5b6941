// CCopyProgressDlg: the modeless Copying Files dialog: the file being copied, its destination
// and a percentage bar of the declared bytes done; Cancel asks the copy loop to stop between
// two files.
#pragma once

#include "afx/CCenteredDlg.h"
#include "install/CPercentGauge.h"

class CCopyProgressDlg : public CCenteredDlg {
 public:
  CCopyProgressDlg() = default;
  // Destroying the object destroys its window.
  ~CCopyProgressDlg() override = default;

  // Makes the dialog over pParent and shows it; FALSE when it cannot be made.
  BOOL Create(CWnd* pParent);
  void SetFileNames(LPCSTR pszSource, LPCSTR pszDest);
  // Sets the total and starts again from 0.
  void SetTotal(LONG lTotal);
  // Shows done bytes as a percentage of the total, in steps of a hundredth of it.
  void SetDone(LONG lDone);

  LONG m_lTotal = 0;
  LONG m_lDone = 0;
  CPercentGauge m_wndGauge;
  BOOL m_bContinue = TRUE;

 protected:
  BOOL OnInitDialog() override;
  // Only notes the request: the dialog stays until the copy loop sees it.
  void OnCancel() override;
};
