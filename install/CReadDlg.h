// CReadDlg: the read-me text in a read-only edit control, under the script's caption.
#pragma once

#include "afx/CCenteredDlg.h"
#include "afx/CString.h"

class CReadDlg : public CCenteredDlg {
 public:
  CReadDlg(LPCSTR pszCaption, CWnd* pParent);

  CString m_strCaption;
  CString m_strText;  // filled by the caller before DoModal

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
