// CFolderApp: pelmora's application object: start-up (default icons, dialog colours, profile,
// icon metrics, the document template, file-type registration, shell open over DDE, the first
// folder), shell mode, and the values the folder items and the view read from it.
#pragma once

#include "afx/CWinApp.h"
#include "gdi/gdi.h"
#include "pelmora/model/CFolderItemDefaults.h"

class CFolderApp : public CWinApp, public CFolderItemDefaults {
 public:
  CFolderApp();

  BOOL InitInstance() override;
  // Destroys the three default icons; the exit code is 0.
  int ExitInstance() override;

  // ShellExecute with the wait cursor up for its duration; a result of 32 or less is shown in
  // one message box owned by pParentWnd ("Open Error", exclamation icon) and gives FALSE.
  BOOL ExecuteFile(CWnd* pParentWnd, LPCSTR lpszOperation, LPCSTR lpszFile, LPCSTR lpszParameters,
                   LPCSTR lpszDirectory, int nShowCmd) override;

  // The string that explains a ShellExecute result of 32 or less.
  static UINT ExecuteErrorString(UINT nResult);

  // Reads the icon-title font and the icon spacing from the system, as they are.
  void LoadIconMetrics();

  // The default icons, the icon-title font and the icon spacing are the CFolderItemDefaults the
  // items and the view read.
  BOOL m_bShellMode = FALSE;  // TRUE when no other task ran at start-up

 protected:
  void OnAppAbout();

  DECLARE_MESSAGE_MAP()
};

// The application object, for what the frame reads from it; NULL without one. The only object that
// holds CFolderItemDefaults is CFolderApp, so this is CFolderItemDefaults::Current() seen whole.
inline CFolderApp* FolderApp() { return static_cast<CFolderApp*>(CFolderItemDefaults::Current()); }
