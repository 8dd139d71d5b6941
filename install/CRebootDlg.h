// CRebootDlg: the offer to reboot the machine; IDOK reboots, IDCANCEL ("Continue") does not.
#pragma once

#include "afx/CCenteredDlg.h"

class CRebootDlg : public CCenteredDlg {
 public:
  explicit CRebootDlg(CWnd* pParent = nullptr);
};
