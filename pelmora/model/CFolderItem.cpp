// CFolderItem: the item's record, copying, command-line split and path rules, its icon, and its
// geometry and painting in the folder window.
#include "pelmora/model/CFolderItem.h"

#include <cstdint>
#include <cstring>

#include "afx/CDC.h"
#include "afx/CGdiObject.h"
#include "afx/CWnd.h"
#include "pelmora/model/CFolderItemDefaults.h"
#include "pelmora/model/CSharedIcons.h"
#include "shell/shell.h"
#include "user/user.h"

// Turns a stored record (title, command line, directory, icon source) into something that can be
// opened and painted. SetFromFile derives the text fields from a path through SplitPath, and Open
// splits the command line again for ExecuteFile. GetIcon and GetTitleRect work out their results
// on demand and keep them in the item; Draw uses both. The icon must be dropped with ReleaseIcon
// when its source changes, while the title measurement checks for itself whether it still fits.
// Positions derive from an anchor point at the top centre of the item.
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

// ExtractIcon gives NULL for no icon at that index and 1 for a file with no icons at all.
bool IsIcon(HICON hIcon) { return reinterpret_cast<std::uintptr_t>(hIcon) > 1; }

bool HasProgramExtension(const CString& strPath) {
  CString strExt = SplitPath(strPath).ext;
  for (LPCSTR lpszExt : {".EXE", ".PIF", ".COM", ".BAT"})
    if (strExt.CompareNoCase(lpszExt) == 0) return true;
  return false;
}

constexpr int kIconSize = 32;
constexpr int kIconTop = 2;    // below the anchor
constexpr int kTitleTop = 35;  // below the anchor: 1 pixel below the icon
constexpr UINT kTitleFormat = DT_WORDBREAK | DT_CENTER | DT_NOPREFIX;

}  // namespace

CFolderItem::~CFolderItem() { ReleaseIcon(); }

void CFolderItem::ReleaseIcon() {
  // Only an icon obtained through CSharedIcons goes back there; the default icons are borrowed
  // from CFolderItemDefaults and must outlive their use here. Clearing the handle makes the next
  // GetIcon search again.
  if (m_hIcon != nullptr && m_bOwnIcon) CSharedIcons::Release(m_hIcon);
  m_hIcon = nullptr;
  m_bOwnIcon = FALSE;
}

void CFolderItem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Loading below must read the same fields in the same order, or the records of existing files
    // no longer fit.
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
  // The icon is not copied: the old one belongs to the previous fields, and GetIcon finds the new
  // one when it is first needed.
  ReleaseIcon();
  return *this;
}

CString CFolderItem::GetProgram() const {
  // The first blank divides the line: "WRITE.EXE A.WRI" gives the program WRITE.EXE and, in
  // GetParameters, A.WRI. Without a blank the whole line is the program and the parameters are
  // empty.
  int nBlank = m_strCommandLine.Find(' ');
  return nBlank > 0 ? m_strCommandLine.Left(nBlank) : m_strCommandLine;
}

CString CFolderItem::GetParameters() const {
  int nBlank = m_strCommandLine.Find(' ');
  return nBlank >= 0 ? m_strCommandLine.Mid(nBlank + 1) : CString();
}

BOOL CFolderItem::Open(CWnd* pParentWnd) {
  CFolderItemDefaults* pApp = CFolderItemDefaults::Current();
  // The application object supplies ExecuteFile, so without one nothing can be started.
  if (pApp == nullptr) return FALSE;
  return pApp->ExecuteFile(pParentWnd, "open", GetProgram(), GetParameters(), m_strDirectory, SW_SHOW);
}

// Leaves the icon file, the icon index and an icon already found as they are, which suits a new
// item as in CFolderDoc::AddFile.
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

// Tries the item's own icon file, then the first icon of the executable found for the program,
// then a default icon. The result is kept until ReleaseIcon; when even the defaults are missing,
// NULL is returned and the next call searches again.
HICON CFolderItem::GetIcon() {
  if (m_hIcon != nullptr) return m_hIcon;
  HINSTANCE hInstance = AfxGetInstanceHandle();
  HICON hIcon = nullptr;
  BOOL bOwn = FALSE;
  auto extract = [&](LPCSTR lpszFile, UINT nIndex) {
    HICON hExtracted = CSharedIcons::Extract(hInstance, lpszFile, nIndex);
    // Each attempt sets ownership anew, so a failed extraction leaves bOwn FALSE and a default
    // chosen afterwards is never released by the item.
    bOwn = IsIcon(hExtracted);
    hIcon = bOwn ? hExtracted : nullptr;
  };
  // An index of -1 means no icon of its own. The cast through WORD keeps other negative values in
  // 16 bits: -2 is passed as 65534.
  if (m_nIconIndex != -1) extract(m_strIconFile, static_cast<UINT>(static_cast<WORD>(m_nIconIndex)));
  if (hIcon == nullptr) {
    const CFolderItemDefaults* pDefaults = CFolderItemDefaults::Current();
    CString strProgram = GetProgram();
    bool bProgram = HasProgramExtension(strProgram);
    char szExecutable[1024] = {0};
    HINSTANCE hFound = CSharedIcons::FindExecutable(strProgram, m_strDirectory, szExecutable);
    // FindExecutable reports success with a value above 32. A found executable without an icon
    // gives a data file the document icon; when nothing is found it gets the file icon.
    if (reinterpret_cast<std::uintptr_t>(hFound) > 32) {
      extract(szExecutable, 0);
      if (hIcon == nullptr && pDefaults != nullptr)
        hIcon = bProgram ? pDefaults->m_hProgramIcon : pDefaults->m_hDocumentIcon;
    }
    if (hIcon == nullptr && pDefaults != nullptr)
      hIcon = bProgram ? pDefaults->m_hProgramIcon : pDefaults->m_hFileIcon;
  }
  m_hIcon = hIcon;
  m_bOwnIcon = hIcon != nullptr && bOwn;
  return m_hIcon;
}

CString CFolderItem::GetExportIconPath() const {
  if (!m_strIconFile.IsEmpty()) return m_strIconFile;
  char szExecutable[1024] = {0};
  // Without an icon file of its own the item names the executable behind its program; the path is
  // empty when none is found.
  HINSTANCE hFound = ::FindExecutable(GetProgram(), m_strDirectory, szExecutable);
  return reinterpret_cast<std::uintptr_t>(hFound) > 32 ? CString(szExecutable) : CString();
}

CRect CFolderItem::GetIconRect(POINT ptAnchor) const {
  // An anchor at (100, 50) gives the rectangle 84, 52, 116, 84.
  return CRect(ptAnchor.x - kIconSize / 2, ptAnchor.y + kIconTop, ptAnchor.x + kIconSize / 2,
               ptAnchor.y + kIconTop + kIconSize);
}

CRect CFolderItem::GetTitleRect(CDC* pDC, SIZE sizeCell, POINT ptAnchor) {
  // The wrapped text's size depends only on the title, the width it wraps to and the font, not on
  // where it stands, so one measurement serves every position until one of those changes.
  const CFolderItemDefaults* pDefaults = CFolderItemDefaults::Current();
  TitleExtent& extent = m_titleExtent;
  // The whole LOGFONT is compared byte by byte; a difference that does not matter merely costs
  // another measurement.
  bool bKnown = pDefaults != nullptr && extent.cxCell == sizeCell.cx && extent.strTitle == m_strTitle &&
                std::memcmp(&extent.lfFont, &pDefaults->m_lfIconTitle, sizeof(LOGFONT)) == 0;
  if (!bKnown) {
    CRect rcMeasure(0, 0, sizeCell.cx, 0);
    // DT_CALCRECT measures without drawing. The caller must already have selected the icon-title
    // font into pDC, since nothing here does.
    pDC->DrawText(m_strTitle, -1, &rcMeasure, DT_CALCRECT | kTitleFormat);
    extent.size = rcMeasure.Size();
    extent.strTitle = m_strTitle;
    // Without defaults there is no font to compare, so -1 marks the measurement as one that fits
    // no real cell width.
    extent.cxCell = pDefaults != nullptr ? sizeCell.cx : -1;
    if (pDefaults != nullptr) extent.lfFont = pDefaults->m_lfIconTitle;
  }
  CRect rc;
  // The title is centred on the anchor by its measured width: 60 pixels at x 100 run from 70 to
  // 130.
  rc.left = ptAnchor.x - extent.size.cx / 2;
  rc.right = rc.left + extent.size.cx;
  rc.top = ptAnchor.y + kTitleTop;
  rc.bottom = rc.top + extent.size.cy;
  return rc;
}

void CFolderItem::Draw(CDC* pDC, SIZE sizeCell, POINT ptAnchor, BOOL bHighlight) {
  if (HICON hIcon = GetIcon()) pDC->DrawIcon(ptAnchor.x - kIconSize / 2, ptAnchor.y + kIconTop, hIcon);
  int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
  CRect rcTitle = GetTitleRect(pDC, sizeCell, ptAnchor);
  COLORREF crOldText = 0;
  if (bHighlight) {
    CBrush brush(::GetSysColor(COLOR_HIGHLIGHT));
    pDC->FillRect(&rcTitle, &brush);
    crOldText = pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  // The same format flags as in the measurement make the text wrap at the same places and fill
  // rcTitle.
  pDC->DrawText(m_strTitle, -1, &rcTitle, kTitleFormat);
  // The device context is the caller's, so its background mode and, after a highlight, its text
  // colour are put back.
  pDC->SetBkMode(nOldBkMode);
  if (bHighlight) pDC->SetTextColor(crOldText);
}
