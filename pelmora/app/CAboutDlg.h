// CAboutDlg: the About box (dialog IDD_ABOUTBOX), centred over its owner when shown.
#pragma once

#include "afx/CCenteredDlg.h"

class CAboutDlg : public CCenteredDlg {
 public:
  explicit CAboutDlg(CWnd* pParent = nullptr);
};
