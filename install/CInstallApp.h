// CInstallApp: the setup program's application object, holding the model of the setup script:
// the global keys, the macro directories and the installable parts.
#pragma once

#include "afx/CObList.h"
#include "afx/CString.h"
#include "afx/CWinApp.h"

class CSetupSection;

class CInstallApp : public CWinApp {
 public:
  CInstallApp() : CWinApp(nullptr) {}
  // Deletes every section; each section deletes its entries.
  ~CInstallApp() override;

  // The program's own full path with its extension replaced by pszExtension ("INF" gives the
  // setup script beside the program).
  CString GetCompanionFile(LPCSTR pszExtension) const;
  // The "Display" captions and the "Parameters" directory, ExitRun and RebootLevel.
  void ReadParameters(LPCSTR pszScript);
  // Builds m_sectionList from the "Section%d" keys of "Parameters"; always TRUE.
  BOOL ReadSections(LPCSTR pszScript);

  // Replaces %I, %O, %S and %W by their directories; a percent sign before any other character
  // gives that character. A percent sign that ends the text is kept as it is.
  CString ExpandMacros(LPCSTR pszText) const;
  // One trailing backslash or slash removed, a missing drive taken from the Windows directory,
  // upper case; a root directory comes out as the drive alone ("D:").
  static CString NormalizeDir(LPCSTR pszDir);

  // The section cursor: First moves it to the head, Next past the section it returned last;
  // NULL when there is none. Walks must not be nested.
  CSetupSection* GetFirstSection();
  CSetupSection* GetNextSection();

  CString m_strDestDir;     // %O; starts as the upper-cased "Parameters" "Directory"
  CString m_strSourceDir;   // %I
  CString m_strWindowsDir;  // %W
  CString m_strSystemDir;   // %S
  CString m_strMessageBoxTitle;
  CString m_strReadTitle;
  CString m_strExitRun;  // macros unexpanded
  SHORT m_nRebootLevel = 0;
  CObList m_sectionList;  // of CSetupSection, owned, in the order of their "Section%d" keys

 private:
  POSITION m_posSection = nullptr;
};
