// CFileDialog: the open-file and save-file dialog on the framework's file prompt.
#include "afx/CFileDialog.h"

#include "afx/fileprompt_p.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(0u, pParentWnd),
      m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt),
      m_strFileName(lpszFileName),
      m_strFilter(lpszFilter) {
  m_ofn.hwndOwner = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
  m_ofn.Flags = dwFlags;
}

int CFileDialog::DoModal() {
  afx::FilePrompt prompt;
  prompt.title = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "Open" : "Save As");
  prompt.filter = m_strFilter.str();
  prompt.defaultExt = m_strDefExt.str();
  prompt.open = m_bOpenFileDialog != FALSE;
  prompt.flags = m_ofn.Flags;
  prompt.fileName = m_strFileName.str();
  // Without a proposed name the dialog starts in the initial directory.
  if (prompt.fileName.empty() && m_ofn.lpstrInitialDir != nullptr && *m_ofn.lpstrInitialDir != '\0')
    prompt.fileName = std::string(m_ofn.lpstrInitialDir) + "\\";
  std::optional<std::string> chosen = afx::promptFileName(prompt);
  if (!chosen) return IDCANCEL;
  m_strPathName = CString(*chosen);
  return IDOK;
}
