// CInstallApp: file copying: the needed and free space, the parts' directories, copying and
// expanding each file with its disk prompt, progress and Cancel.
#include <cctype>
#include <cstdio>

#include "crt/crt.h"
#include "install/CCopyProgressDlg.h"
#include "install/CFileEntry.h"
#include "install/CInstallApp.h"
#include "install/CSetupSection.h"
#include "install/res/resource.h"
#include "lzexpand/lzexpand.h"
#include "user/user.h"

// Works out what the chosen parts need and what the destination drive has free, then copies the
// files. InstallFiles walks the parts, makes each part's directory and hands each file of a
// selected part to CopyOneFile, which expands it into a temporary file that ReplaceFile then
// renames into place. A FALSE from any of these steps ends the whole copy. The section walk keeps
// its place in the application object, so a loop over sections must not start another one inside
// itself.
LONG CInstallApp::GetSelectedSize() {
  LONG lTotal = 0;
  for (CSetupSection* pSection = GetFirstSection(); pSection; pSection = GetNextSection()) {
    // 32-bit signed addition, wrapping as the declared sizes add up
    if (pSection->m_bSelected)
      lTotal = static_cast<LONG>(static_cast<DWORD>(lTotal) + static_cast<DWORD>(pSection->m_lTotalSize));
  }
  return lTotal;
}

LONG CInstallApp::GetFreeSpace() const {
  // The drive comes from the first character: 'c' is raised to 'C', 67, and 67 - 64 gives drive 3.
  if (m_strDestDir.IsEmpty()) return -1;
  // A is drive 1; anything that is no letter gives no drive DOS knows.
  int nDrive = std::toupper(static_cast<unsigned char>(m_strDestDir[0])) - 64;
  diskfree_t df;
  if (nDrive < 1 || _dos_getdiskfree(static_cast<unsigned>(nDrive), &df) != 0) return -1;
  // Clusters times sectors times bytes: 2000 clusters of 4 sectors of 512 bytes give 4,096,000.
  DWORD dwSectors =
      static_cast<DWORD>(static_cast<WORD>(df.avail_clusters)) * static_cast<WORD>(df.sectors_per_cluster);
  return static_cast<LONG>(dwSectors * static_cast<DWORD>(static_cast<LONG>(df.bytes_per_sector)));
}

BOOL CInstallApp::InstallFiles() {
  CCopyProgressDlg dlg;
  LONG lTotal = GetSelectedSize();
  // With nothing to count the dialog gets no window; CopyOneFile then uses the main window as
  // owner of its messages.
  if (lTotal > 0) dlg.Create(m_pMainWnd);
  dlg.SetTotal(lTotal);

  for (CSetupSection* pSection = GetFirstSection(); pSection; pSection = GetNextSection()) {
    // Stands before the selection test, so the directory of an unselected part is made too.
    if (!EnsureDirectory(ExpandMacros(pSection->m_strTargetDir))) return FALSE;
    if (!pSection->m_bSelected) continue;
    for (CFileEntry* pFile = pSection->GetFirstFile(); pFile; pFile = pSection->GetNextFile()) {
      CString strSource = ExpandMacros(pFile->m_strSource);
      CString strDest = ExpandMacros(pFile->m_strDest);
      dlg.SetFileNames(strSource, strDest);
      // A click on Cancel is handled only while messages are pumped, so m_bContinue is read right
      // after each pump, before and after the copy.
      PumpMessages();
      if (!dlg.m_bContinue) return FALSE;
      if (!CopyOneFile(strSource, strDest, pFile->m_nDisk, &dlg)) return FALSE;
      PumpMessages();
      if (!dlg.m_bContinue) return FALSE;
      // Progress advances by the size the script declares, the same figure that makes up the
      // total, not by bytes written.
      dlg.SetDone(dlg.m_lDone + pFile->m_lSize);
    }
  }
  return TRUE;  // the dialog goes with its object
}

BOOL CInstallApp::EnsureDirectory(LPCSTR pszDir) {
  CString strPath = pszDir;
  // A bare "C:" means the current directory of that drive; the backslash makes it the root.
  if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] == ':') strPath += '\\';
  strPath.MakeUpper();
  if (_access(strPath, 0) != 0) {
    // _mkdir makes only the last level, so the parent must exist already.
    if (_mkdir(strPath) != 0) return ReportError(m_pMainWnd, IDS_CANNOT_CREATE_DIR, strPath);
  }
  if (_access(strPath, 6) != 0) return ReportError(m_pMainWnd, IDS_CANNOT_ACCESS_DIR, strPath);
  return TRUE;
}

// Returns FALSE in every case, so a caller can report and fail in one return statement.
BOOL CInstallApp::ReportError(CWnd* pOwner, UINT nIDS, LPCSTR pszPath) {
  CString strText;
  AfxFormatString1(strText, nIDS, pszPath);
  MessageBeep(MB_ICONHAND);
  ::MessageBox(pOwner ? pOwner->GetSafeHwnd() : nullptr, strText, m_strMessageBoxTitle, MB_OK | MB_ICONHAND);
  return FALSE;
}

BOOL CInstallApp::CopyOneFile(LPCSTR pszSource, LPCSTR pszDest, SHORT nDisk, CCopyProgressDlg* pDlg) {
  CWnd* pOwner = pDlg && pDlg->m_hWnd ? static_cast<CWnd*>(pDlg) : m_pMainWnd;
  OFSTRUCT ofSource, ofDest;
  HFILE hSource;
  while ((hSource = LZOpenFile(pszSource, &ofSource, OF_READ | OF_SHARE_EXCLUSIVE)) < 0) {
    // Only a source missing from the disk (file or path not found, or no such drive) asks for
    // the disk. One that is there but cannot be opened or expanded, such as a compressed file
    // with a damaged header, stays so whatever disk goes in: it ends the copy as a damaged
    // body does.
    WORD nErr = ofSource.nErrCode;
    if (hSource != HFILE_ERROR || (nErr != 2 && nErr != 3 && nErr != 15))
      return ReportError(pOwner, IDS_WRITE_ERROR, pszDest);
    CString strFormat = AfxLoadString(IDS_INSERT_DISK);
    char szText[64];
    std::snprintf(szText, sizeof szText, strFormat, nDisk);
    MessageBeep(MB_ICONHAND);
    if (::MessageBox(pOwner ? pOwner->GetSafeHwnd() : nullptr, szText, m_strMessageBoxTitle,
                     MB_OKCANCEL | MB_ICONHAND) == IDCANCEL)
      return FALSE;
  }

  // The destination is written aside and takes the older file's place once the copy is
  // complete (LZOpenFile's OF_CREATE): a failed copy keeps the older file as it was.
  HFILE hDest = LZOpenFile(pszDest, &ofDest, OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE);
  if (hDest < 0) {
    LZClose(hSource);
    return ReportError(pOwner, IDS_CANNOT_CREATE_FILE, pszDest);
  }
  LONG lResult = LZCopy(hSource, hDest);
  LZClose(hSource);
  LZClose(hDest);

  if (lResult < 0)
    return ReportError(pOwner, lResult == LZERROR_WRITE ? IDS_NO_SPACE_TO_WRITE : IDS_WRITE_ERROR, pszDest);
  return TRUE;
}

void CInstallApp::PumpMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}
