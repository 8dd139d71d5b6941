// CFolderItem: the item's record, copying, command-line split and path rules.
#include "pelmora/model/CFolderItem.h"

IMPLEMENT_SERIAL(CFolderItem, CObject, 1)

namespace {

struct PathParts {
  CString drive, dir, name, ext;
};

// The DOS split of _splitpath, on strings of any length: the drive is the first two characters
// when the second is a colon; the directory runs to the last backslash or slash; the extension
// is the rest from its last period on.
PathParts SplitPath(LPCSTR lpszPath) {
  CString path(lpszPath);
  PathParts parts;
  int nDrive = path.GetLength() >= 2 && path[1] == ':' ? 2 : 0;
  parts.drive = path.Left(nDrive);
  int nName = nDrive;
  for (int i = nDrive; i < path.GetLength(); ++i)
    if (path[i] == '\\' || path[i] == '/') nName = i + 1;
  parts.dir = path.Mid(nDrive, nName - nDrive);
  CString file = path.Mid(nName);
  int nDot = file.ReverseFind('.');
  if (nDot < 0) nDot = file.GetLength();
  parts.name = file.Left(nDot);
  parts.ext = file.Mid(nDot);
  return parts;
}

}  // namespace

void CFolderItem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strTitle << m_strCommandLine << m_nReserved << m_strDirectory << m_strIconFile << m_nIconIndex;
  } else {
    ar >> m_strTitle >> m_strCommandLine >> m_nReserved >> m_strDirectory >> m_strIconFile >> m_nIconIndex;
  }
}

CFolderItem& CFolderItem::operator=(const CFolderItem& item) {
  if (this == &item) return *this;
  m_strTitle = item.m_strTitle;
  m_strCommandLine = item.m_strCommandLine;
  m_nReserved = item.m_nReserved;
  m_strDirectory = item.m_strDirectory;
  m_strIconFile = item.m_strIconFile;
  m_nIconIndex = item.m_nIconIndex;
  m_hIcon = nullptr;
  return *this;
}

CString CFolderItem::GetProgram() const {
  int nBlank = m_strCommandLine.Find(' ');
  return nBlank > 0 ? m_strCommandLine.Left(nBlank) : m_strCommandLine;
}

CString CFolderItem::GetParameters() const {
  int nBlank = m_strCommandLine.Find(' ');
  return nBlank >= 0 ? m_strCommandLine.Mid(nBlank + 1) : CString();
}

BOOL CFolderItem::SetFromFile(LPCSTR lpszPath) {
  m_strTitle = TitleFromPath(lpszPath);
  m_strCommandLine = CommandFromPath(lpszPath);
  m_strDirectory = DirectoryFromPath(lpszPath);
  m_nReserved = 0;
  return TRUE;
}

CString CFolderItem::TitleFromPath(LPCSTR lpszPath) {
  PathParts parts = SplitPath(lpszPath);
  CString strTitle = parts.name + parts.ext;
  strTitle.MakeLower();
  return strTitle;
}

CString CFolderItem::CommandFromPath(LPCSTR lpszPath) {
  CString strCommand(lpszPath);
  strCommand.MakeUpper();
  return strCommand;
}

CString CFolderItem::DirectoryFromPath(LPCSTR lpszPath) {
  PathParts parts = SplitPath(lpszPath);
  CString strDirectory = parts.drive + parts.dir;
  while (strDirectory.GetLength() > 3 && strDirectory[strDirectory.GetLength() - 1] == '\\')
    strDirectory = strDirectory.Left(strDirectory.GetLength() - 1);
  return strDirectory;
}
