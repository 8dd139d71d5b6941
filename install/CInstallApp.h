// CInstallApp: the setup program's application object, holding the model of the setup script:
// the global keys, the macro directories and the installable parts.
#pragma once

#include <memory>

#include "afx/CObList.h"
#include "afx/CString.h"
#include "afx/CWinApp.h"

class CSetupSection;
class CCopyProgressDlg;
class CInstallWnd;

class CInstallApp : public CWinApp {
 public:
  CInstallApp();
  // Deletes every section; each section deletes its entries.
  ~CInstallApp() override;

  // The whole run: the script read, the background window, the wizard, the installation and its
  // closing dialogs; the main window is destroyed at the end. Always TRUE.
  BOOL InitInstance() override;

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

  // The wizard: welcome, options and destination steps until the destination's Continue (TRUE)
  // or a way out (FALSE).
  BOOL RunWizard();
  int DoWelcome();
  // IDC_CONTINUE at once when at most one part is optional.
  int DoOptions();
  // IDC_CONTINUE, IDC_BACK or IDC_EXIT, after the drive and space checks.
  int DoDestination();

  // The installation after the wizard: files, registration, Program Manager, read-me, success,
  // ExitRun and the restart offer; "Setup Failed" when copying fails or is cancelled.
  void RunInstallation();
  void SetupDirectories();
  BOOL WriteRegistration();
  BOOL UpdateProgman();
  void ShowReadme();
  void ShowSetupSuccess();
  void ShowSetupFailed();
  void RunExitProgram();
  void OfferRestart();

  // Declared bytes of the selected parts.
  LONG GetSelectedSize();
  // Free bytes on the drive of m_strDestDir, -1 when that drive is not valid.
  LONG GetFreeSpace() const;
  // Makes sure of every part's directory and copies the files of the selected parts; FALSE after
  // a failure (reported) or a Cancel.
  BOOL InstallFiles();
  // TRUE when the directory exists (made if missing) and can be read and written.
  BOOL EnsureDirectory(LPCSTR pszDir);
  // Copies (expanding) one file, asking for its disk while the source cannot be opened. The copy
  // goes to a temporary file beside the destination, which replaces the destination only once it
  // is complete: a failed copy leaves an older file of that name as it was.
  BOOL CopyOneFile(LPCSTR pszSource, LPCSTR pszDest, SHORT nDisk, CCopyProgressDlg* pDlg);
  // Dispatches every message waiting in the queue.
  void PumpMessages();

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
  // Beeps and shows the string nIDS with "%1" replaced, owned by pOwner, under the script's
  // caption, with the hand icon; FALSE for the caller to return.
  BOOL ReportError(CWnd* pOwner, UINT nIDS, LPCSTR pszPath);

  POSITION m_posSection = nullptr;
  // The background window: m_pMainWnd while it exists; the object lives as long as the
  // application.
  std::unique_ptr<CInstallWnd> m_pInstallWnd;
};
