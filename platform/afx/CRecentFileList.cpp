// CRecentFileList: the recent-file list and its File menu entries.
#include "afx/CRecentFileList.h"

#include <cstdio>

#include "afx/CCmdUI.h"
#include "afx/CMenu.h"
#include "afx/CWinApp.h"
#include "host/environment.h"
#include "user/user.h"

namespace {

// Everything up to the last separator, without it.
CString directoryOf(const CString& path) {
  // Afterwards i is the index just past the last separator, or 0 if there is none. "C:\A\F.FOL"
  // gives i = 5 and "C:\A"; a file in the root, "C:\F.FOL", gives "C:" without the backslash, a
  // form UpdateMenu has to match.
  int i = path.GetLength();
  while (i > 0 && path[i - 1] != '\\' && path[i - 1] != '/') --i;
  return path.Left(i > 0 ? i - 1 : 0);
}

CString fileNameOf(const CString& path) {
  // A colon ends the scan too, so "C:F.FOL" yields "F.FOL". With no separator i reaches 0 and the
  // whole path is the name.
  int i = path.GetLength();
  while (i > 0 && path[i - 1] != '\\' && path[i - 1] != '/' && path[i - 1] != ':') --i;
  return path.Mid(i);
}

// "C:\...\DIR\FILE.FOL": the root, an ellipsis and as many trailing components as fit in nMax;
// the file name alone when not even one directory fits.
CString abbreviate(const CString& path, int nMax) {
  if (path.GetLength() <= nMax) return path;
  int rootEnd = path.Find('\\');
  CString root = rootEnd >= 0 ? path.Left(rootEnd + 1) : CString();
  CString name = fileNameOf(path);
  CString best = name;
  // Starts at the separator before the name and walks left, taking in one more directory at each
  // backslash. "C:\GAMES\DATA\A.FOL" (19 characters) with nMax 17 first gives "C:\...\A.FOL" (12),
  // then "C:\...\DATA\A.FOL" (17), which still fits; the root's own backslash ends the loop.
  for (int i = path.GetLength() - name.GetLength() - 1; i > rootEnd; --i) {
    if (path[i] != '\\') continue;
    CString candidate = root + "..." + path.Mid(i);
    // Candidates get longer with each step, so the first that is too long ends the search.
    if (candidate.GetLength() > nMax) break;
    best = candidate;
  }
  return best;
}

// In menu text a single ampersand underlines the next character and a double one shows as itself:
// "A&B.FOL" becomes "A&&B.FOL".
CString doubleAmpersands(const CString& s) {
  CString out;
  for (int i = 0; i < s.GetLength(); ++i) {
    out += s[i];
    if (s[i] == '&') out += '&';
  }
  return out;
}

// The format must take exactly one int. A key longer than 63 characters is cut to fit the buffer.
CString entryKey(const CString& format, int n) {
  char key[64];
  std::snprintf(key, sizeof key, format, n);
  return CString(key);
}

}  // namespace

// nSize fixes the number of slots for good; unused slots hold empty strings. A negative size
// counts as 0, and Add then does nothing.
CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nMaxDisplayLength(nMaxDispLen),
      m_arrNames(static_cast<std::size_t>(nSize > 0 ? nSize : 0)) {}

void CRecentFileList::Add(LPCSTR lpszPathName) {
  if (m_arrNames.empty() || lpszPathName == nullptr || *lpszPathName == '\0') return;
  // Made absolute before the search, so that a relative name matches the full path already stored.
  // It is also a separate copy, so the argument may point into an entry that the shift below
  // overwrites.
  CString path(host::absoluteDosPath(lpszPathName));
  // The slot to be overwritten: the last one unless the path is already listed. With A, B, C,
  // adding B gives B, A, C, and adding D gives D, A, B.
  std::size_t last = m_arrNames.size() - 1;
  for (std::size_t i = 0; i < m_arrNames.size(); ++i) {
    if (m_arrNames[i].CompareNoCase(path) == 0) {
      last = i;
      break;
    }
  }
  // Runs from the back so that each entry is copied before its slot is overwritten.
  for (std::size_t i = last; i > 0; --i) m_arrNames[i] = m_arrNames[i - 1];
  m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= GetSize()) return;
  // Closes the gap and empties the last slot: removing index 0 of A, B, C leaves B, C and an empty
  // string. Keeping the empty slots at the end matters because UpdateMenu stops at the first one.
  for (std::size_t i = static_cast<std::size_t>(nIndex); i + 1 < m_arrNames.size(); ++i)
    m_arrNames[i] = m_arrNames[i + 1];
  m_arrNames.back().Empty();
}

void CRecentFileList::ReadList() {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return;
  // A missing key reads as an empty string and so clears its slot; without an application object
  // the list stays as it is.
  for (int i = 0; i < GetSize(); ++i)
    m_arrNames[static_cast<std::size_t>(i)] =
        pApp->GetProfileString(m_strSectionName, entryKey(m_strEntryFormat, i + 1), "");
}

void CRecentFileList::WriteList() {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return;
  for (int i = 0; i < GetSize(); ++i) {
    const CString& name = m_arrNames[static_cast<std::size_t>(i)];
    // Deleting the key of an empty slot keeps a removed entry from coming back with the next
    // ReadList.
    pApp->WriteProfileString(m_strSectionName, entryKey(m_strEntryFormat, i + 1),
                             name.IsEmpty() ? nullptr : LPCSTR(name));
  }
}

CString CRecentFileList::GetMenuText(int nIndex, LPCSTR lpszCurDir) const {
  // The index is not checked here; it must lie below GetSize().
  const CString& path = (*this)[nIndex];
  CString shown = lpszCurDir && directoryOf(path).CompareNoCase(lpszCurDir) == 0
                      ? fileNameOf(path)
                      : abbreviate(path, m_nMaxDisplayLength);
  CString text;
  text.Format("&%d ", nIndex + 1);
  // Ampersands are doubled after shortening, so the length limit counts the characters as shown.
  return text + doubleAmpersands(shown);
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
  CMenu* pMenu = pCmdUI->m_pMenu;
  // The text is fetched once, while the menu still holds its placeholder; the entries inserted
  // below replace that item.
  if (pMenu != nullptr && m_strOriginal.IsEmpty()) {
    char text[256] = {0};
    pMenu->GetMenuString(pCmdUI->m_nIndex, text, sizeof text, MF_BYPOSITION);
    m_strOriginal = text;
  }
  bool empty = m_arrNames.empty() || m_arrNames[0].IsEmpty();
  if (pMenu == nullptr) {
    pCmdUI->Enable(!empty);  // asked outside a menu: whether there is a first entry to open
    return;
  }
  if (empty) {
    // Later entries from an earlier, longer list go; the first becomes the placeholder again.
    if (pMenu != nullptr)
      for (int i = 1; i < GetSize(); ++i)
        pMenu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
    if (!m_strOriginal.IsEmpty()) pCmdUI->SetText(m_strOriginal);
    pCmdUI->Enable(FALSE);
    return;
  }
  // Clears the placeholder or the entries of the last update before inserting, or they would
  // appear twice. Deletion counts from the handler's command ID and insertion from m_nStart, so
  // this handler belongs on the command m_nStart.
  for (int i = 0; i < GetSize(); ++i) pMenu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
  CString curDir(host::currentDosDirectory());
  // directoryOf returns no trailing backslash, so "C:\" has to become "C:" for files in the root
  // to be shown by name.
  if (curDir.GetLength() > 0 && (curDir[curDir.GetLength() - 1] == '\\'))
    curDir = curDir.Left(curDir.GetLength() - 1);
  UINT index = pCmdUI->m_nIndex;
  for (int i = 0; i < GetSize() && !m_arrNames[static_cast<std::size_t>(i)].IsEmpty(); ++i)
    pMenu->InsertMenu(index++, MF_STRING | MF_BYPOSITION, m_nStart + static_cast<UINT>(i),
                      GetMenuText(i, curDir));
  // The update loop goes on after the last entry inserted.
  pCmdUI->m_nIndex = index - 1;
  // The deletions and insertions changed the number of items, so the update loop needs the new
  // count as its bound.
  pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
  pCmdUI->m_bEnableChanged = TRUE;
}
