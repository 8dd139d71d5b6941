// CRecentFileList: the recent-file list of the File menu, kept in the program's profile.
#pragma once

#include <vector>

#include "afx/CString.h"
#include "kernel/types.h"

class CCmdUI;

class CRecentFileList {
 public:
  // nStart is the command ID of the first entry; the keys are lpszEntryFormat ("File%d") with the
  // 1-based entry number, in section lpszSection. nMaxDispLen limits a menu entry's path.
  CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);

  int GetSize() const { return static_cast<int>(m_arrNames.size()); }
  const CString& operator[](int nIndex) const { return m_arrNames[static_cast<std::size_t>(nIndex)]; }

  // Puts the path first; the same path further down (compared without case) or the last entry
  // drops out.
  void Add(LPCSTR lpszPathName);
  void Remove(int nIndex);

  void ReadList();
  // Writes every entry; the keys of empty entries are removed.
  void WriteList();

  // The text of entry nIndex in the menu, "&1 C:\...\FILE.FOL": a file of the current directory
  // by its name, a longer path shortened in the middle. Ampersands of the path are doubled.
  CString GetMenuText(int nIndex, LPCSTR lpszCurDir) const;

  // Update handler of the first entry: puts the entries into the menu in place of the ones there,
  // or, when the list is empty, the menu's own placeholder, disabled.
  void UpdateMenu(CCmdUI* pCmdUI);

 private:
  UINT m_nStart;
  CString m_strSectionName;
  CString m_strEntryFormat;
  int m_nMaxDisplayLength;
  CString m_strOriginal;  // the placeholder text the menu held first
  std::vector<CString> m_arrNames;
};
