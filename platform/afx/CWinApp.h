// CWinApp: the application object. One global instance per program; the framework starts it
// (InitInstance), runs its message loop (Run) and ends it (ExitInstance). It keeps the program's
// private profile, the document templates, the recent-file list, the dialog colours, the shell
// registration and the DDE shell-open service, and handles File New and Open and the help
// commands.
#pragma once

#include <memory>
#include <vector>

#include "afx/CCmdTarget.h"
#include "afx/CObList.h"
#include "afx/CString.h"
#include "afx/afxres.h"
#include "kernel/types.h"
#include "user/user.h"

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;
struct RESOURCES;
namespace afx {
class ShellOpenServer;
}

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // lpszAppName NULL: the title comes from string AFX_IDS_APP_TITLE, else the module's name.
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // Set by the framework before InitInstance.
  HINSTANCE m_hInstance = nullptr;
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  LPCSTR m_pszAppName = nullptr;       // "Pelmora"
  LPCSTR m_pszExeName = nullptr;       // the module's name without path and extension: "PELMORA"
  LPCSTR m_pszProfileName = nullptr;   // the private profile: the module's name with .INI
  LPCSTR m_pszHelpFilePath = nullptr;  // the module's path with .HLP
  CWnd* m_pMainWnd = nullptr;

  // The dialog colours of SetDialogBkColor (NULL brush: the system's).
  HBRUSH m_hDlgBkBrush = nullptr;
  COLORREF m_crDlgTextClr = 0;

  virtual BOOL InitApplication();
  virtual BOOL InitInstance();
  // The message loop, until WM_QUIT; then the program's end (ExitInstance). Returns the exit code.
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Called when the message queue is empty; the default deletes the temporary wrappers.
  virtual BOOL OnIdle(LONG lCount);
  // The program's own clean-up; returns the exit code (0).
  virtual int ExitInstance();
  // The framework's end of the program, once: ExitInstance, then the recent-file list written
  // back to the profile (whether or not ExitInstance ran the framework's own exit step). Returns
  // ExitInstance's code.
  int Shutdown();

  // The private profile (m_pszProfileName in the Windows directory).
  CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);

  // Reads the recent-file list (nMaxMRU entries, "Recent File List", "File1"...) and
  // "PreviewPages" of "Settings".
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  // Writes the recent-file list back.
  void SaveStdProfileSettings();
  virtual void AddToRecentFileList(LPCSTR lpszPathName);

  // Background and text colour of every dialog of the program (CDialog).
  void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));

  void AddDocTemplate(CDocTemplate* pTemplate);  // the application owns it
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  // Opens the file in the template that suits it best; NULL when it was not opened.
  virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
  // Asks every modified document to save; FALSE when the user cancelled.
  virtual BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);

  // For every template with a file type: HKEY_CLASSES_ROOT\<type> = <type name>,
  // <type>\shell\open\ddeexec = [open("%1")], <type>\shell\open\command = "<program> %1", and
  // <extension> = <type> when the extension has no value yet. A failed write skips the rest of
  // that template's entries.
  void RegisterShellFileTypes();
  // Serves the DDE service named after the module (PELMORA), topic "system": the command
  // [open("path")] opens the file through OpenDocumentFile and shows the main window if it is
  // hidden.
  void EnableShellOpen();
  // A DDE execute command of the shell-open service; TRUE when it was understood.
  virtual BOOL OnDDECommand(LPSTR lpszCommand);

  // The wait cursor: 1 shows it, -1 takes one level away (the previous cursor back at the last),
  // 0 shows it again after something changed the cursor.
  virtual void DoWaitCursor(int nCode);

  // Asks for a file name for Open (bOpenFileDialog) or Save As, with the template's filter;
  // fileName holds the proposed name and receives the chosen one. FALSE when cancelled.
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);

  // Help through the help file m_pszHelpFilePath.
  virtual void WinHelp(DWORD dwData, UINT nCmd);

  // The framework's command handlers, for the program's message map.
  void OnFileNew();
  void OnFileOpen();
  void OnAppExit();
  void OnHelp();
  void OnHelpIndex();
  void OnHelpUsing();
  void OnContextHelp();
  void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
  void OnOpenRecentFile(UINT nID);

  CRecentFileList* m_pRecentFileList = nullptr;
  UINT m_nNumPreviewPages = 0;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend BOOL AfxWinInit(HINSTANCE, HINSTANCE, LPSTR, int);
  friend int AfxMain(int, char**, const RESOURCES*);
  void initFramework(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);
  // Closes what is left (documents with their frames, the templates, the DDE service) while the
  // host application still runs.
  void releaseFramework();

  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::unique_ptr<CRecentFileList> m_recentFiles;
  CString m_strAppName;
  CString m_strExeName;
  CString m_strProfileName;
  CString m_strHelpFilePath;
  int m_nWaitCursorCount = 0;
  HCURSOR m_hcurWaitCursorRestore = nullptr;
  std::unique_ptr<afx::ShellOpenServer> m_shellOpen;
  BOOL m_bShutDown = FALSE;
  int m_nExitCode = 0;
};

// The program's application object, main window, instance and resources.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// Sets the application object up for the program's instance: module, profile and help names,
// the application title, the program's task on the session bus. FALSE when there is no
// application object. AfxWinMain calls it; tests call it to drive an application themselves.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// The framework's start of a program: sets the application object up (AfxWinInit), runs InitInstance and then
// Run (or ExitInstance when InitInstance fails), and returns the exit code. The program's
// resources must be registered for hInstance (RegisterResources) beforehand.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// What a program's main() calls: makes the host application, registers the resources for the
// program's instance and runs AfxWinMain.
int AfxMain(int argc, char** argv, const RESOURCES* pResources);

// String resource nID of the program; lpszDefault when it has none.
CString AfxLoadString(UINT nID, LPCSTR lpszDefault = "");
// Field iSubString of lpszFullString, fields separated by chSep; FALSE (empty) past the last.
BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep = '\n');
// lpszFormat with "%1" (and "%2") replaced.
void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);
// A message box of the program's string nIDPrompt (or of the framework's own prompt of that ID).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
