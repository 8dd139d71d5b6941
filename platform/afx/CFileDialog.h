// CFileDialog: the common open and save dialogs for the framework's programs.
#pragma once

#include "afx/CDialog.h"
#include "afx/CString.h"
#include "commdlg/commdlg.h"

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // The filter separates names and patterns with '|' and ends with "||"
  // ("Programs|*.exe;*.com|All Files (*.*)|*.*||"). A NULL parent means the main window owns it.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);

  // IDOK when the user chose a file, IDCANCEL on Cancel or an error (CommDlgExtendedError).
  int DoModal() override;

  // The chosen file: full DOS path, name and extension, extension, name without extension.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

  OPENFILENAME m_ofn;  // set up by the constructor; callers may change it before DoModal

 private:
  BOOL m_bOpenFileDialog;
  CString m_strFilter;  // the filter with NULs for the '|'
  CString m_strDefExt;
  char m_szFileName[260] = {0};
  char m_szFileTitle[64] = {0};
};
