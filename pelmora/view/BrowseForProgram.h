// BrowseForProgram: the Browse button of Item Properties and Run, which picks a program file.
#pragma once

#include "afx/CString.h"
#include "afx/CWnd.h"
#include "pelmora/model/CFolderItem.h"

// Shows the open dialog for programs, starting in the item's working directory; a chosen file
// becomes the item's command line and its directory the working directory. Gives the chosen file's path;
// empty when the user cancelled.
CString BrowseForProgram(CWnd* pParent, CFolderItem& item);
