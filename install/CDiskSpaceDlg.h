// CDiskSpaceDlg: "Insufficient Disk Space": the space needed and available; Ignore (IDOK) goes
// ahead, Fix (IDCANCEL, the default) goes back to the destination.
#pragma once

#include "afx/CCenteredDlg.h"
#include "afx/CString.h"

class CDiskSpaceDlg : public CCenteredDlg {
 public:
  explicit CDiskSpaceDlg(CWnd* pParent = nullptr);

  CString m_strNeeded;
  CString m_strAvailable;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
