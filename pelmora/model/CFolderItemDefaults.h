// CFolderItemDefaults: what the folder items and the view take from the application object: the
// default icons for items whose own icon cannot be had, the font their titles are measured in, the
// icon spacing of the view's grid, and the one wrapper of ShellExecute that starts them. The
// application object derives from it, so the model and the view reach these without knowing the
// application.
#pragma once

#include "afx/CSize.h"
#include "afx/CWinApp.h"
#include "afx/CWnd.h"
#include "gdi/gdi.h"

class CFolderItemDefaults {
 public:
  virtual ~CFolderItemDefaults() = default;

  // The application object's defaults; NULL without an application object that holds them. The
  // one way to reach the application object from the program's code.
  static CFolderItemDefaults* Current() { return dynamic_cast<CFolderItemDefaults*>(AfxGetApp()); }

  // Starts a file through the shell and reports a failure to the user; TRUE when it started.
  virtual BOOL ExecuteFile(CWnd* pParentWnd, LPCSTR lpszOperation, LPCSTR lpszFile, LPCSTR lpszParameters,
                           LPCSTR lpszDirectory, int nShowCmd) = 0;

  HICON m_hProgramIcon = nullptr;   // icon 105
  HICON m_hDocumentIcon = nullptr;  // icon 102
  HICON m_hFileIcon = nullptr;      // icon 101
  LOGFONT m_lfIconTitle;            // the font of the item titles
  CSize m_sizeIconSpacing;          // one cell of the folder view's grid, in pixels
};
