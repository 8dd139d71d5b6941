// CFolderView: the Program Manager commands, on progman_io's two dialogs. File > Import appends
// items of a group to the folder; Item > Export, File > Export > Folder As Group and Folder As
// Item send the current item, every item, or the folder file itself into a group. Program
// Manager's failures are silent.
//
// NOTE: an export stops when its CreateGroup was not sent (no Program Manager, or a group name
// too long for a command): the AddItem commands would otherwise land in whatever group Program
// Manager last made the target. Once CreateGroup is sent, the remaining results are not examined.
#include "afx/CStringArray.h"
#include "pelmora/model/CFolderDoc.h"
#include "pelmora/model/CFolderItem.h"
#include "pelmora/progman_io/CProgmanGroupsDlg.h"
#include "pelmora/progman_io/CProgmanItemsDlg.h"
#include "pelmora/view/CFolderView.h"
#include "progman/CProgmanLink.h"

namespace {

// One item into the group the CreateGroup before it named, always in the longest AddItem form
// (the directory is given even when empty); no icon chosen is sent as icon 0.
void ExportItem(CProgmanLink& link, const CFolderItem* pItem) {
  WORD wIconIndex = pItem->m_nIconIndex < 0 ? 0 : static_cast<WORD>(pItem->m_nIconIndex);
  link.AddItem(pItem->m_strCommandLine, pItem->m_strTitle, pItem->GetExportIconPath(), wIconIndex,
               pItem->m_strDirectory);
}

}  // namespace

void CFolderView::OnFileImport() {
  CProgmanGroupsDlg dlgGroups(this);
  if (dlgGroups.DoModal() != IDOK) return;
  CProgmanItemsDlg dlgItems(dlgGroups.m_strGroupName, this);
  if (dlgItems.DoModal() != IDOK) return;
  CFolderDoc* pDoc = GetDocument();
  for (int i = 0; i < dlgItems.m_arrSelectedLines.GetSize(); i++) {
    CString strTitle, strCommandLine, strDirectory, strIconPath;
    SHORT nIconIndex = 0;
    if (!CProgmanLink::ParseItemLine(dlgItems.m_arrSelectedLines[i], strTitle, strCommandLine, strDirectory,
                                     strIconPath, nIconIndex))
      continue;
    // The document owns the item from here on.
    auto* pItem = new CFolderItem;
    pItem->m_strTitle = strTitle;
    pItem->m_strCommandLine = strCommandLine;
    pItem->m_strDirectory = strDirectory;
    pItem->m_strIconFile = strIconPath;
    pItem->m_nIconIndex = nIconIndex;
    pDoc->AppendItem(pItem);
  }
}

void CFolderView::OnItemExport() {
  CFolderItem* pItem = GetDocument()->GetItem(m_nCurrent);
  if (pItem == nullptr) return;
  CProgmanGroupsDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  CProgmanLink link;
  if (!link.CreateGroup(dlg.m_strGroupName)) return;
  ExportItem(link, pItem);
}

void CFolderView::OnUpdateItemExport(CCmdUI* pCmdUI) { pCmdUI->Enable(GetDocument()->GetItemCount() > 0); }

void CFolderView::OnFileExportGroup() {
  CProgmanGroupsDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  CProgmanLink link;
  if (!link.CreateGroup(dlg.m_strGroupName)) return;
  CFolderDoc* pDoc = GetDocument();
  for (int i = 0; i < pDoc->GetItemCount(); i++) ExportItem(link, pDoc->GetItem(i));
}

void CFolderView::OnUpdateFileExportGroup(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetDocument()->GetItemCount() > 0);
}

void CFolderView::OnFileExportItem() {
  CProgmanGroupsDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  CProgmanLink link;
  if (!link.CreateGroup(dlg.m_strGroupName)) return;
  link.AddItem(GetDocument()->GetPathName());
}

void CFolderView::OnUpdateFileExportItem(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!GetDocument()->GetPathName().IsEmpty());
}
