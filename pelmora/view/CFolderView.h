// CFolderView: the folder's items as a grid of icons with their titles beneath, flowing like text
// in a scrolling window, with one current item whose title is highlighted while the view has the
// focus. Cells are numbered by 1-based column and row; item geometry is in logical coordinates
// of the scrolled grid (MM_TEXT, origin at the first cell's top-left corner).
#pragma once

#include "afx/CCmdUI.h"
#include "afx/CPoint.h"
#include "afx/CScrollView.h"
#include "pelmora/model/CFolderDoc.h"

class CFolderView : public CScrollView {
  DECLARE_DYNCREATE(CFolderView)
 public:
  CFolderView() = default;
  ~CFolderView() override = default;

  CFolderDoc* GetDocument() const { return static_cast<CFolderDoc*>(m_pDocument); }

  // Makes an index current (one past the end means the last item; nothing changes for an empty
  // folder or -1), repaints the old and new titles and scrolls the new cell into view.
  void SelectItem(int nIndex);
  // The item whose icon or title lies under a client point, the current item first; -1 for none.
  int HitTest(POINT point);
  // Where a drop at a client point inserts: before the cell's item on its left half, after it on
  // its right half; -1 means after the last item.
  int DropIndex(POINT point);

  // Grid geometry. A cell is CPoint(column, row).
  CPoint CellFromIndex(int nIndex) const;
  // -1 outside the grid; not compared with the number of items.
  int IndexFromCell(int nColumn, int nRow) const;
  CPoint CellFromPoint(POINT ptLogical) const;
  CPoint CellOrigin(int nColumn, int nRow) const;
  // The middle of the cell's top edge.
  CPoint CellAnchor(POINT ptOrigin) const;

  int m_nColumns = 0;
  int m_nRows = 0;
  int m_nCurrent = 0;

 protected:
  // Import from and export to Program Manager (pelmora/progman_io).
  void OnFileImport();
  void OnItemExport();
  void OnUpdateItemExport(CCmdUI* pCmdUI);
  void OnFileExportGroup();
  void OnUpdateFileExportGroup(CCmdUI* pCmdUI);
  void OnFileExportItem();
  void OnUpdateFileExportItem(CCmdUI* pCmdUI);

  void OnDraw(CDC* pDC) override;
  // Lays the grid out again, then invalidates what the hint names: everything for 0, the cells
  // of a 1-based range otherwise; a negative high word (a new or opened folder) makes the current
  // index valid instead.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void OnSetFocus(CWnd* pOldWnd);
  void OnKillFocus(CWnd* pNewWnd);

  DECLARE_MESSAGE_MAP()

 private:
  CSize CellSize() const;
  void LayOut();
  void InvalidateItemRange(int nFirst, int nLast);
  // Scrolls just far enough that the cell whose origin is given is in view.
  void ScrollCellIntoView(POINT ptOrigin);
};
