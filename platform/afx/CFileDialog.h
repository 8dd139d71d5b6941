// CFileDialog: the framework's open-file and save-file dialog, speaking DOS paths.
//
// FIXME: an interim dialog on the framework's own file prompt, so the item dialogs' File...
// buttons work; the classic dialog built on the common dialogs module replaces it, with the same
// members.
#pragma once

#include "afx/CDialog.h"
#include "afx/CString.h"

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;

// What the dialog is asked to do: the owner, the title, the directory it starts in and the flags.
struct OPENFILENAME {
  HWND hwndOwner = nullptr;
  LPCSTR lpstrInitialDir = nullptr;
  LPCSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
};

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // lpszFilter is "Name|*.a;*.b|Other|*.*||"; lpszFileName the name proposed in the dialog.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);

  // IDOK with the chosen path, IDCANCEL when the user cancelled.
  int DoModal() override;
  // The full DOS path chosen.
  CString GetPathName() const { return m_strPathName; }

  OPENFILENAME m_ofn;

 private:
  BOOL m_bOpenFileDialog;
  CString m_strDefExt;
  CString m_strFileName;
  CString m_strFilter;
  CString m_strPathName;
};
