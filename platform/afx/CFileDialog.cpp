// CFileDialog on the layer's GetOpenFileName and GetSaveFileName.
#include "afx/CFileDialog.h"

#include <cstring>

#include "afx/CWinApp.h"

// Wraps the common open and save dialogs: the constructor fills m_ofn, DoModal hands it to the
// system call, and the getters read the user's choice back from it. m_ofn points into buffers and
// strings of this same object, so it is usable only while the object lives.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog) {
  m_pParentWnd = pParentWnd;
  m_ofn.lStructSize = sizeof(OPENFILENAME);
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  m_ofn.Flags = dwFlags;
  if (lpszDefExt != nullptr) {
    m_strDefExt = lpszDefExt;
    m_ofn.lpstrDefExt = m_strDefExt;
  }
  if (lpszFileName != nullptr) {
    // At most 259 characters are copied; the last byte keeps its zero from the initializer, so the
    // name is terminated.
    std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
  }
  if (lpszFilter != nullptr) {
    m_strFilter = lpszFilter;
    std::string filter = m_strFilter.str();
    for (char& c : filter) {
      if (c == '|') c = '\0';
    }
    // The length is passed because the text now holds NULs: "Text|*.txt||" becomes Text, NUL,
    // *.txt, NUL, NUL, and a plain C string would end after Text.
    m_strFilter = CString(filter.data(), static_cast<int>(filter.size()));
    m_ofn.lpstrFilter = m_strFilter;
  }
}

int CFileDialog::DoModal() {
  if (m_ofn.hwndOwner == nullptr) {
    CWnd* pOwner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    m_ofn.hwndOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
  }
  BOOL bChosen = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
  return bChosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const {
  return m_ofn.lpstrFileTitle != nullptr ? CString(m_ofn.lpstrFileTitle)
                                         : CString(m_ofn.lpstrFile + m_ofn.nFileOffset);
}

CString CFileDialog::GetFileExt() const {
  std::size_t length = std::strlen(m_ofn.lpstrFile);
  return m_ofn.nFileExtension < length ? CString(m_ofn.lpstrFile + m_ofn.nFileExtension) : CString();
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int nDot = name.ReverseFind('.');
  // Only the last dot counts: A.B.TXT gives A.B.
  return nDot >= 0 ? name.Left(nDot) : name;
}
