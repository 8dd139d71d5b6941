// CInstallApp: finding and reading the setup script, macros and directory names.
#include "install/CInstallApp.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "crt/crt.h"
#include "install/CInstallWnd.h"
#include "install/CSetupSection.h"
#include "kernel/kernel.h"
#include "user/user.h"

namespace {

// Turns the setup script into settings and a list of sections, and resolves the macros and
// directory names used with them. ReadParameters and ReadSections fill the object from profile
// keys, with each text cut at 255 characters. ExpandMacros inserts the directory members as they
// stand at the time of the call, so they must be set before it. GetFirstSection and GetNextSection
// share one cursor kept in the object.
CString ReadText(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault, LPCSTR pszScript) {
  char szValue[256];
  GetPrivateProfileString(pszSection, pszKey, pszDefault, szValue, sizeof szValue, pszScript);
  return szValue;
}

}  // namespace

CInstallApp::CInstallApp() : CWinApp(nullptr) {}

CInstallApp::~CInstallApp() {
  while (!m_sectionList.IsEmpty()) delete m_sectionList.RemoveHead();
}

CString CInstallApp::GetCompanionFile(LPCSTR pszExtension) const {
  char szPath[_MAX_PATH];
  GetModuleFileName(m_hInstance, szPath, sizeof szPath);
  char szDrive[_MAX_DRIVE], szDir[_MAX_DIR], szName[_MAX_FNAME];
  _splitpath(szPath, szDrive, szDir, szName, nullptr);
  // _makepath supplies the dot, so C:\SETUP\INSTALL.EXE with "INF" gives C:\SETUP\INSTALL.INF.
  _makepath(szPath, szDrive, szDir, szName, pszExtension);
  return szPath;
}

void CInstallApp::ReadParameters(LPCSTR pszScript) {
  m_strMessageBoxTitle = ReadText("Display", "MessageBoxTitle", "Application Message", pszScript);
  m_strReadTitle = ReadText("Display", "ReadTitle", "Read", pszScript);
  m_strDestDir = ReadText("Parameters", "Directory", "", pszScript);
  m_strDestDir.MakeUpper();
  m_strExitRun = ReadText("Parameters", "ExitRun", "", pszScript);
  m_nRebootLevel = static_cast<SHORT>(GetPrivateProfileInt("Parameters", "RebootLevel", 0, pszScript));
}

BOOL CInstallApp::ReadSections(LPCSTR pszScript) {
  // The count is narrowed to 16 bits: 40000 turns into -25536 and the loop below does not run.
  SHORT nCount = static_cast<SHORT>(GetPrivateProfileInt("Parameters", "SectionCount", 0, pszScript));
  for (int n = 1; n <= nCount; n++) {
    char szKey[32];
    std::snprintf(szKey, sizeof szKey, "Section%d", n);
    CString strName = ReadText("Parameters", szKey, "", pszScript);
    // A gap in the numbering is skipped and does not end the list, so Section3 is still read when
    // Section2 is missing.
    if (strName.IsEmpty()) continue;
    try {
      // The pointer keeps ownership until AddTail has succeeded; if adding throws, the section is
      // deleted instead of leaked.
      std::unique_ptr<CSetupSection> pSection(new CSetupSection(strName, pszScript));
      m_sectionList.AddTail(pSection.get());
      pSection.release();  // the list owns it now
    } catch (const std::bad_alloc&) {
      // left out, as the classic program did with a failed allocation
    }
  }
  return TRUE;
}

CString CInstallApp::ExpandMacros(LPCSTR pszText) const {
  CString strResult;
  for (const char* p = pszText ? pszText : ""; *p; p++) {
    if (*p != '%') {
      strResult += *p;
      continue;
    }
    if (p[1] == '\0') {
      strResult += '%';  // nothing follows to decide; the sign stays
      break;
    }
    // Letters are matched by case: %W gives the Windows directory but %w just "w", and %% gives
    // one percent sign. Inserted text is not scanned again, so a percent sign inside a directory
    // stays as it is.
    switch (*++p) {
      case 'I':
        strResult += m_strSourceDir;
        break;
      case 'O':
        strResult += m_strDestDir;
        break;
      case 'S':
        strResult += m_strSystemDir;
        break;
      case 'W':
        strResult += m_strWindowsDir;
        break;
      default:
        strResult += *p;
        break;
    }
  }
  return strResult;
}

CString CInstallApp::NormalizeDir(LPCSTR pszDir) {
  // The path of a file named "." in the directory, split and joined again, less that "\.".
  CString strPath = pszDir ? pszDir : "";
  int nLength = strPath.GetLength();
  if (nLength > 0 && strPath[nLength - 1] != '\\' && strPath[nLength - 1] != '/') strPath += '\\';
  strPath += '.';

  char szDrive[_MAX_DRIVE], szDir[_MAX_DIR], szName[_MAX_FNAME], szExt[_MAX_EXT];
  _splitpath(strPath, szDrive, szDir, szName, szExt);
  // Without a drive letter the first two characters of the Windows directory are used: \APPS
  // becomes C:\APPS when Windows is in C:\WINDOWS.
  if (szDrive[0] == '\0' || !IsCharAlpha(szDrive[0])) {
    char szWindows[_MAX_PATH];
    GetWindowsDirectory(szWindows, sizeof szWindows);
    std::snprintf(szDrive, sizeof szDrive, "%.2s", szWindows);
  }
  char szJoined[_MAX_PATH];
  _makepath(szJoined, szDrive, szDir, szName, szExt);

  CString strResult = szJoined;
  strResult = strResult.Left(strResult.GetLength() - 2);
  strResult.MakeUpper();
  return strResult;
}

CSetupSection* CInstallApp::GetFirstSection() {
  m_posSection = m_sectionList.GetHeadPosition();
  return m_posSection ? static_cast<CSetupSection*>(m_sectionList.GetAt(m_posSection)) : nullptr;
}

CSetupSection* CInstallApp::GetNextSection() {
  if (!m_posSection) return nullptr;
  // GetNext moves the cursor but returns the section being left, so its result is dropped and the
  // new position is read instead. Past the tail the cursor is NULL, and further calls keep
  // returning NULL.
  m_sectionList.GetNext(m_posSection);
  return m_posSection ? static_cast<CSetupSection*>(m_sectionList.GetAt(m_posSection)) : nullptr;
}
