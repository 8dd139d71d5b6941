// CAboutDlg: the About box (dialog IDD_ABOUTBOX), centred over its owner when shown.
#pragma once

#include "afx/CDialog.h"

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CWnd* pParent = nullptr);

 protected:
  void OnShowWindow(BOOL bShow, UINT nStatus);

  DECLARE_MESSAGE_MAP()
};
