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

  // What a drag does with the item: nothing (no drag), move it or copy it.
  enum { dragNone = 0, dragMove = 1, dragCopy = 2 };

  int m_nColumns = 0;
  int m_nRows = 0;
  HCURSOR m_hOldCursor = nullptr;     // the cursor when the drag began, shown again at its end
  HCURSOR m_hDragCursor = nullptr;    // over the view during a drag: 300 to move, 301 to copy
  HCURSOR m_hNoDropCursor = nullptr;  // anywhere else during a drag: 103
  int m_nDragMode = dragNone;
  int m_nDragItem = -1;  // the item being dragged
  int m_nCurrent = 0;

 protected:
  // Import from and export to Program Manager (CFolderView_progman.cpp, on progman_io's dialogs).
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

  // The mouse: a press selects and may start a drag (Ctrl copies), a release over the view drops
  // by DropIndex, a double click starts the item.
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  // The arrow keys move the current item by one cell, without wrapping at the grid's edges.
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  // Files dropped from File Manager become items at the drop position, in the order given; a
  // path longer than the path buffer is skipped, never cut into another path.
  void OnDropFiles(HDROP hDropInfo);

  // The Item menu and File > Run....
  void OnItemNew();
  void OnItemOpen();
  void OnItemDelete();
  void OnItemProperties();
  void OnFileRun();
  // Open, Delete and Properties are enabled while the folder holds an item.
  void OnUpdateItemOpen(CCmdUI* pCmdUI);
  void OnUpdateItemDelete(CCmdUI* pCmdUI);
  void OnUpdateItemProperties(CCmdUI* pCmdUI);

  DECLARE_MESSAGE_MAP()

 private:
  CSize CellSize() const;
  void LayOut();
  void InvalidateItemRange(int nFirst, int nLast);
  // Scrolls just far enough that the cell whose origin is given is in view.
  void ScrollCellIntoView(POINT ptOrigin);
  // Ends a drag: no drag mode, both drag cursors destroyed, the mouse released.
  void EndDrag();

  // How far the widest and the tallest title of the folder reach from their cells' anchors, so
  // that painting walks only the cells that can meet the clip box. Measured over every item when
  // unknown (a new layout, another font or cell width) and grown by the items a range hint names;
  // it never shrinks until the next full measurement, which only makes painting look at a few
  // more cells.
  struct TitleReach {
    bool bKnown = false;
    LOGFONT lfFont;
    int cxCell = 0;
    CSize size;  // the largest title width and height
  };
  // The reach for the title font selected into pDC, measured again when it is not known.
  CSize GetTitleReach(CDC* pDC);
  void GrowTitleReach(const CRect& rcTitle);
  // The cells, as 1-based first and last column and row, whose icon or title can meet rcClip.
  CRect CellsReaching(const CRect& rcClip, CSize sizeReach) const;
  TitleReach m_titleReach;
};
