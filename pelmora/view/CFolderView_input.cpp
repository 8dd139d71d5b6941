// CFolderView: what the user does with the items directly: clicks, dragging an item to move or
// copy it, double clicks, the arrow keys, files dropped from File Manager, and the Item menu's
// commands with File > Run....
#include "afx/CWinApp.h"
#include "pelmora/res/resource.h"
#include "pelmora/view/CFolderView.h"
#include "shell/shell.h"

//
// The mouse.
//
void CFolderView::OnLButtonDown(UINT nFlags, CPoint point) {
  int nHit = HitTest(point);
  SelectItem(nHit);
  if (m_nDragMode != dragNone) return;
  m_nDragItem = nHit;
  if (nHit < 0) return;
  SetCapture();
  HINSTANCE hInstance = AfxGetInstanceHandle();
  if (nFlags & MK_CONTROL) {
    m_hDragCursor = ::LoadCursor(hInstance, MAKEINTRESOURCE(IDC_DRAGCOPY));
    m_nDragMode = dragCopy;
  } else {
    m_hDragCursor = ::LoadCursor(hInstance, MAKEINTRESOURCE(IDC_DRAGMOVE));
    m_nDragMode = dragMove;
  }
  m_hNoDropCursor = ::LoadCursor(hInstance, MAKEINTRESOURCE(IDC_NODROP));
  m_hOldCursor = ::GetCursor();
}

void CFolderView::OnMouseMove(UINT, CPoint point) {
  if (m_nDragMode == dragNone) return;
  CPoint ptScreen(point);
  ClientToScreen(&ptScreen);
  CWnd* pWnd = WindowFromPoint(ptScreen);
  ::SetCursor(pWnd != nullptr && pWnd->m_hWnd == m_hWnd ? m_hDragCursor : m_hNoDropCursor);
}

void CFolderView::OnLButtonUp(UINT, CPoint point) {
  if (m_nDragMode == dragNone) return;
  // The cursor the last movement showed tells where the drag ended: over the view, or not at
  // all moved (the old cursor), or elsewhere.
  HCURSOR hLast = ::SetCursor(m_hOldCursor);
  if (hLast != nullptr && hLast == m_hDragCursor) {
    int nTo = DropIndex(point);
    CFolderDoc* pDoc = GetDocument();
    int nResult =
        m_nDragMode == dragCopy ? pDoc->CopyItem(m_nDragItem, nTo) : pDoc->MoveItem(m_nDragItem, nTo);
    SelectItem(nResult);
  }
  EndDrag();
}

void CFolderView::EndDrag() {
  m_nDragMode = dragNone;
  ::DestroyCursor(m_hDragCursor);
  ::DestroyCursor(m_hNoDropCursor);
  m_hDragCursor = nullptr;
  m_hNoDropCursor = nullptr;
  ::ReleaseCapture();
}

void CFolderView::OnLButtonDblClk(UINT, CPoint point) {
  int nHit = HitTest(point);
  if (nHit == -1) return;
  if (CFolderItem* pItem = GetDocument()->GetItem(nHit)) pItem->Open(this);
}

//
// The keyboard.
//
void CFolderView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CPoint cell = CellFromIndex(m_nCurrent);
  switch (nChar) {
    case VK_LEFT:
      cell.x--;
      break;
    case VK_UP:
      cell.y--;
      break;
    case VK_RIGHT:
      cell.x++;
      break;
    case VK_DOWN:
      cell.y++;
      break;
    default:
      CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
      return;
  }
  SelectItem(IndexFromCell(cell.x, cell.y));
}

//
// Files dropped from File Manager.
//
void CFolderView::OnDropFiles(HDROP hDropInfo) {
  CScrollView::OnDropFiles(hDropInfo);
  UINT nFiles = ::DragQueryFile(hDropInfo, 0xFFFF, nullptr, 0);
  char szPath[256];
  CPoint point;
  ::DragQueryPoint(hDropInfo, &point);
  int nTo = DropIndex(point);
  int nLast = m_nCurrent;
  CFolderDoc* pDoc = GetDocument();
  for (UINT i = 0; i < nFiles; i++) {
    // A path the buffer cannot hold would be cut into another path: that file is skipped, as
    // one the folder could not take.
    if (::DragQueryFile(hDropInfo, i, nullptr, 0) >= sizeof szPath) {
      nLast = -1;
      continue;
    }
    ::DragQueryFile(hDropInfo, i, szPath, sizeof szPath);
    int nResult = pDoc->AddFile(szPath, nTo);
    nLast = nResult;
    if (nResult != -1) nTo = nResult + 1;
  }
  ::DragFinish(hDropInfo);
  SelectItem(nLast);
}

//
// The item commands.
//
void CFolderView::OnItemNew() {
  auto* pItem = new CFolderItem;
  if (!pItem->EditProperties(this)) {
    delete pItem;
    return;
  }
  // The document owns the item from here; it marks itself modified and repaints the views.
  GetDocument()->InsertItem(pItem, m_nCurrent);
}

void CFolderView::OnItemOpen() {
  if (CFolderItem* pItem = GetDocument()->GetItem(m_nCurrent)) pItem->Open(this);
}

void CFolderView::OnItemDelete() {
  CFolderDoc* pDoc = GetDocument();
  CFolderItem* pItem = pDoc->GetItem(m_nCurrent);
  if (pItem == nullptr) return;
  CString strCaption = AfxLoadString(IDS_DELETE_CAPTION);
  CString strPrompt;
  AfxFormatString1(strPrompt, IDS_DELETE_PROMPT, pItem->m_strTitle);
  if (MessageBox(strPrompt, strCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDNO) return;
  pDoc->DeleteItem(m_nCurrent);
  SelectItem(m_nCurrent);
}

void CFolderView::OnItemProperties() {
  CFolderDoc* pDoc = GetDocument();
  CFolderItem* pItem = pDoc->GetItem(m_nCurrent);
  if (pItem == nullptr || !pItem->EditProperties(this)) return;
  pDoc->UpdateItem(m_nCurrent);
  pDoc->SetModifiedFlag();
}

void CFolderView::OnFileRun() {
  CFolderItem item;
  item.Run(this);
}

void CFolderView::OnUpdateItemOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(GetDocument()->GetItemCount() > 0); }

void CFolderView::OnUpdateItemDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(GetDocument()->GetItemCount() > 0); }

void CFolderView::OnUpdateItemProperties(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetDocument()->GetItemCount() > 0);
}
