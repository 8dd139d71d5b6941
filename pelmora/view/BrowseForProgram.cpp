// BrowseForProgram: the open dialog for a program file, shared by Item Properties and Run.
#include "pelmora/view/BrowseForProgram.h"

#include "afx/CFileDialog.h"
#include "afx/CWinApp.h"
#include "pelmora/res/resource.h"

// Runs a modal file picker and, only after OK, overwrites the item's command line and directory
// with values derived from the picked path; cancelling leaves the item untouched.
CString BrowseForProgram(CWnd* pParent, CFolderItem& item) {
  CString strFilter = AfxLoadString(IDS_PROGRAM_FILTER);
  CString strTitle = AfxLoadString(IDS_BROWSE);
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOTESTFILECREATE,
                  strFilter, pParent);
  dlg.m_ofn.lpstrInitialDir = item.m_strDirectory;
  // The dialog structure holds only a pointer, so strTitle has to outlive DoModal.
  dlg.m_ofn.lpstrTitle = strTitle;
  if (dlg.DoModal() != IDOK) return CString();
  CString strPath = dlg.GetPathName();
  item.m_strCommandLine = CFolderItem::CommandFromPath(strPath);
  item.m_strDirectory = CFolderItem::DirectoryFromPath(strPath);
  return strPath;
}
