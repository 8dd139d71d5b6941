// CFolderItemDefaults: what the folder items read from the application object: the default icons
// for items whose own icon cannot be had, and the font their titles are measured in. The
// application object derives from it, so the model reads these without knowing the application.
#pragma once

#include "afx/CWinApp.h"
#include "gdi/gdi.h"

class CFolderItemDefaults {
 public:
  virtual ~CFolderItemDefaults() = default;

  // The application object's defaults; NULL without an application object that holds them.
  static const CFolderItemDefaults* Current() { return dynamic_cast<CFolderItemDefaults*>(AfxGetApp()); }

  HICON m_hProgramIcon = nullptr;   // icon 105
  HICON m_hDocumentIcon = nullptr;  // icon 102
  HICON m_hFileIcon = nullptr;      // icon 101
  LOGFONT m_lfIconTitle;            // the font of the item titles
};
