// CDestinationDlg: the wizard's destination step: the path to install to, with Continue, Back
// and Exit (Escape and Close give Exit).
#pragma once

#include "afx/CDialog.h"
#include "afx/CString.h"

class CDestinationDlg : public CDialog {
 public:
  explicit CDestinationDlg(CWnd* pParent);

  CString m_strPath;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Centres the dialog once it is made (not on every showing).
  BOOL OnInitDialog() override;
  void OnContinue();
  void OnBack();
  void OnExit();
  void OnCancel() override;

  DECLARE_MESSAGE_MAP()
};
