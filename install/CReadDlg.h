// CReadDlg: the read-me text in a read-only edit control, under the script's caption.
#pragma once

#include "afx/CString.h"
#include "install/CCenteredDlg.h"

class CReadDlg : public CCenteredDlg {
 public:
  CReadDlg(LPCSTR pszCaption, CWnd* pParent);

  CString m_strCaption;
  CString m_strText;  // filled by the caller before DoModal

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
