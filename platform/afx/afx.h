// The framework's core: objects and runtime classes, strings, collections, files, archives,
// exceptions, and the framework's message boxes.
#pragma once

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CException.h"
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/CObArray.h"
#include "afx/CObList.h"
#include "afx/CObject.h"
#include "afx/CString.h"
#include "afx/CStringArray.h"
#include "kernel/types.h"
#include "user/user.h"

// The framework's prompts, for ReportSaveLoadException and AfxMessageBox callers.
inline constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF201;
inline constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF202;
inline constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF203;
inline constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 0xF204;
inline constexpr UINT AFX_IDP_FAILED_INVALID_FORMAT = 0xF205;

// The program's name, the caption of the framework's message boxes; NULL until the application
// object sets it.
LPCSTR AfxGetAppName();
// A message box owned by the program's main window, with the program's name as its caption.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
