// COptionsDlg: the wizard's option step: every optional part of the script in an owner-drawn
// list with a check box and its size; Continue needs at least one chosen.
#pragma once

#include "afx/CCenteredDlg.h"
#include "afx/CString.h"

class CInstallApp;

class COptionsDlg : public CCenteredDlg {
 public:
  explicit COptionsDlg(CWnd* pParent = nullptr);

  // Selects exactly the optional parts chosen in the list; the number of chosen items (0 or
  // less when none).
  int SaveSelection();
  // A part's size as the list shows it: whole kilobytes of 1000 bytes, then a blank.
  static CString FormatSize(LONG lBytes);

 protected:
  BOOL OnInitDialog() override;
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  void OnContinue();
  void OnExit();
  void OnCancel() override;

  DECLARE_MESSAGE_MAP()

 private:
  CInstallApp* App() const;
};
