// CFolderView: layout, update hints, painting, hit testing, drop positions and the current item
// (the mouse, the keyboard, drops and the item commands are in CFolderView_input.cpp).
#include "pelmora/view/CFolderView.h"

#include <algorithm>
#include <cstring>

#include "afx/CDC.h"
#include "afx/CGdiObject.h"
#include "pelmora/model/CFolderItemDefaults.h"
#include "pelmora/model/CSharedIcons.h"
#include "pelmora/res/resource.h"

// Shows a folder's items in a scrolling grid and keeps one of them current. LayOut derives the
// columns and rows from the client width and the item count; painting, hit testing and selection
// then go the same way from index to cell to origin to anchor, and ask the item for its icon and
// title rectangles there. Titles are measured in the title font, so a TitleFontScope must be open
// on the DC before that. Document changes arrive in OnUpdate, which lays out before it
// invalidates, because the rectangles depend on the new grid.
IMPLEMENT_DYNCREATE(CFolderView, CScrollView)

BEGIN_MESSAGE_MAP(CFolderView, CScrollView)
ON_COMMAND(ID_FILE_IMPORT, OnFileImport)
ON_COMMAND(ID_ITEM_EXPORT, OnItemExport)
ON_UPDATE_COMMAND_UI(ID_ITEM_EXPORT, OnUpdateItemExport)
ON_COMMAND(ID_FILE_EXPORT_GROUP, OnFileExportGroup)
ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT_GROUP, OnUpdateFileExportGroup)
ON_COMMAND(ID_FILE_EXPORT_ITEM, OnFileExportItem)
ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT_ITEM, OnUpdateFileExportItem)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_DROPFILES()
ON_COMMAND(ID_ITEM_NEW, OnItemNew)
ON_COMMAND(ID_ITEM_OPEN, OnItemOpen)
ON_UPDATE_COMMAND_UI(ID_ITEM_OPEN, OnUpdateItemOpen)
ON_COMMAND(ID_ITEM_DELETE, OnItemDelete)
ON_UPDATE_COMMAND_UI(ID_ITEM_DELETE, OnUpdateItemDelete)
ON_COMMAND(ID_ITEM_PROPERTIES, OnItemProperties)
ON_UPDATE_COMMAND_UI(ID_ITEM_PROPERTIES, OnUpdateItemProperties)
ON_COMMAND(ID_FILE_RUN, OnFileRun)
END_MESSAGE_MAP()

namespace {

// The title font, selected into a DC for the life of the object: created from the application's
// icon-title font, and the previous font selected back and the title font destroyed on every
// path out.
class TitleFontScope {
 public:
  explicit TitleFontScope(CDC* pDC) : m_pDC(pDC) {
    m_font.CreateFontIndirect(&CFolderItemDefaults::Current()->m_lfIconTitle);
    m_hOldFont = m_pDC->SelectObject(m_font.GetSafeHandle());
  }
  ~TitleFontScope() {
    if (m_hOldFont != nullptr) m_pDC->SelectObject(m_hOldFont);
  }
  // A copy would select the previous font back a second time.
  TitleFontScope(const TitleFontScope&) = delete;
  TitleFontScope& operator=(const TitleFontScope&) = delete;

 private:
  CDC* m_pDC;
  CFont m_font;  // destroyed after the previous font is back
  HGDIOBJ m_hOldFont = nullptr;
};

}  // namespace

CSize CFolderView::CellSize() const { return CFolderItemDefaults::Current()->m_sizeIconSpacing; }

//
// Geometry.
//
CPoint CFolderView::CellFromIndex(int nIndex) const {
  // No columns means an empty folder or a view not laid out yet; the test also keeps the next line
  // from dividing by zero.
  if (m_nColumns == 0) return CPoint(0, 0);
  // With 5 columns, index 7 gives column 7 % 5 + 1 = 3 and row 7 / 5 + 1 = 2.
  return CPoint(nIndex % m_nColumns + 1, nIndex / m_nColumns + 1);
}

int CFolderView::IndexFromCell(int nColumn, int nRow) const {
  // Without the column test, column 6 of a 5-column grid in row 1 would become index 5, the first
  // item of row 2.
  if (nColumn < 1 || nColumn > m_nColumns || nRow < 1 || nRow > m_nRows) return -1;
  return (nRow - 1) * m_nColumns + nColumn - 1;
}

CPoint CFolderView::CellFromPoint(POINT ptLogical) const {
  CSize sp = CellSize();
  return CPoint(ptLogical.x / sp.cx + 1, ptLogical.y / sp.cy + 1);
}

CPoint CFolderView::CellOrigin(int nColumn, int nRow) const {
  CSize sp = CellSize();
  return CPoint((nColumn - 1) * sp.cx, (nRow - 1) * sp.cy);
}

CPoint CFolderView::CellAnchor(POINT ptOrigin) const {
  return CPoint(ptOrigin.x + CellSize().cx / 2, ptOrigin.y);
}

//
// Layout and hints.
//
void CFolderView::LayOut() {
  CRect rcClient;
  GetClientRect(&rcClient);
  CSize sp = CellSize();
  int n = GetDocument()->GetItemCount();
  m_nColumns = rcClient.right / sp.cx;
  // The minimum of one keeps a window narrower than a cell usable. The cap by n has to follow it,
  // so that an empty folder ends with 0 columns, the value other methods test for.
  if (m_nColumns < 1) m_nColumns = 1;
  if (m_nColumns > n) m_nColumns = n;
  // A client 400 wide with cells 75 wide has 5 columns, so 12 items take (12 - 1) / 5 + 1 = 3
  // rows.
  m_nRows = m_nColumns != 0 && n != 0 ? (n - 1) / m_nColumns + 1 : 0;
  SetScrollSizes(MM_TEXT, CSize(sp.cx * m_nColumns, sp.cy * m_nRows), CSize(rcClient.right, rcClient.bottom),
                 sp);
}

void CFolderView::OnUpdate(CView*, LPARAM lHint, CObject*) {
  LayOut();
  DWORD dwHint = static_cast<DWORD>(lHint);
  // A new layout or a new folder: every title is measured again at the next paint.
  if (dwHint == 0 || static_cast<SHORT>(HIWORD(dwHint)) < 0) m_titleReach.bKnown = false;
  if (dwHint == 0) {
    Invalidate(TRUE);
    return;
  }
  if (static_cast<SHORT>(HIWORD(dwHint)) < 0) {
    int n = GetDocument()->GetItemCount();
    int i = m_nCurrent;
    // In an empty folder i goes to -1 and then to 0, and SelectItem returns without changing
    // anything.
    if (i >= n) i = n - 1;
    if (i < 0) i = 0;
    SelectItem(i);
    return;
  }
  if (m_nColumns == 0) return;
  // The low word is the first item and the high word the last, both 1-based; a high word of 0
  // means a single item. Words 3 and 5 give indexes 2 to 4, words 3 and 0 just index 2.
  int nFirst = LOWORD(dwHint) - 1;
  int nLast = HIWORD(dwHint) != 0 ? HIWORD(dwHint) - 1 : nFirst;
  InvalidateItemRange(nFirst, nLast);
}

void CFolderView::InvalidateItemRange(int nFirst, int nLast) {
  CClientDC dc(this);
  OnPrepareDC(&dc);
  TitleFontScope font(&dc);
  CSize sp = CellSize();
  CFolderDoc* pDoc = GetDocument();
  for (int i = nFirst; i <= nLast; i++) {
    CFolderItem* pItem = pDoc->GetItem(i);
    if (pItem == nullptr) continue;
    CPoint cell = CellFromIndex(i);
    CPoint anchor = CellAnchor(CellOrigin(cell.x, cell.y));
    CRect rcIcon = pItem->GetIconRect(anchor);
    CRect rcTitle = pItem->GetTitleRect(&dc, sp, anchor);
    // A title that has become wider or taller must enter the reach before the next paint, or
    // CellsReaching could leave out its cell.
    GrowTitleReach(rcTitle);
    // OnPrepareDC has put the scroll offset into the DC, so this turns grid coordinates into the
    // client coordinates InvalidateRect expects.
    dc.LPtoDP(&rcIcon);
    dc.LPtoDP(&rcTitle);
    InvalidateRect(&rcIcon, TRUE);
    InvalidateRect(&rcTitle, TRUE);
  }
}

int CFolderView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CScrollView::OnCreate(lpCreateStruct) == -1) return -1;
  DragAcceptFiles(TRUE);
  return 0;
}

// The column count follows the client width, so a resize is handled as hint 0: new layout, titles
// measured again, everything repainted.
void CFolderView::OnSize(UINT, int, int) { OnUpdate(nullptr, 0, nullptr); }

void CFolderView::OnSetFocus(CWnd* pOldWnd) {
  CScrollView::OnSetFocus(pOldWnd);
  // OnDraw highlights the current title only while the view has the focus, so that item is updated
  // here and again when the focus leaves.
  GetDocument()->UpdateItem(m_nCurrent);
}

void CFolderView::OnKillFocus(CWnd* pNewWnd) {
  CScrollView::OnKillFocus(pNewWnd);
  GetDocument()->UpdateItem(m_nCurrent);
}

//
// Painting.
//
void CFolderView::OnDraw(CDC* pDC) {
  CRect rcClip;
  pDC->GetClipBox(&rcClip);
  TitleFontScope font(pDC);
  CSize sp = CellSize();
  CFolderDoc* pDoc = GetDocument();
  BOOL bFocus = ::GetFocus() == m_hWnd;
  int n = pDoc->GetItemCount();
  if (n == 0 || m_nColumns == 0) return;
  CSharedIcons::Batch batch;  // items naming the same program look it up once in this paint
  // Only the cells that can meet the clip box, row by row, so still in index order; each item
  // is then tested against the clip box as before.
  CRect rcCells = CellsReaching(rcClip, GetTitleReach(pDC));
  for (int nRow = rcCells.top; nRow <= rcCells.bottom; nRow++) {
    for (int nColumn = rcCells.left; nColumn <= rcCells.right; nColumn++) {
      int i = (nRow - 1) * m_nColumns + nColumn - 1;
      // Indexes rise through both loops, so the first one past the last item, in a partly filled
      // last row, ends the whole paint.
      if (i >= n) return;
      CFolderItem* pItem = pDoc->GetItem(i);
      CPoint anchor = CellAnchor(CellOrigin(nColumn, nRow));
      CRect rcIcon = pItem->GetIconRect(anchor);
      CRect rcTitle = pItem->GetTitleRect(pDC, sp, anchor);
      CRect rcMeet;
      if (rcMeet.IntersectRect(&rcClip, &rcIcon) || rcMeet.IntersectRect(&rcClip, &rcTitle))
        pItem->Draw(pDC, sp, anchor, bFocus && i == m_nCurrent);
    }
  }
}

CSize CFolderView::GetTitleReach(CDC* pDC) {
  CSize sp = CellSize();
  const LOGFONT& lf = CFolderItemDefaults::Current()->m_lfIconTitle;
  TitleReach& reach = m_titleReach;
  // bKnown is tested first because lfFont holds nothing until the first measurement.
  if (reach.bKnown && reach.cxCell == sp.cx && std::memcmp(&reach.lfFont, &lf, sizeof(LOGFONT)) == 0)
    return reach.size;
  reach.size = CSize(0, 0);
  CFolderDoc* pDoc = GetDocument();
  int n = pDoc->GetItemCount();
  for (int i = 0; i < n; i++) {
    // Only the width and height are used, so any anchor would do.
    CRect rcTitle = pDoc->GetItem(i)->GetTitleRect(pDC, sp, CPoint(0, 0));
    if (rcTitle.Width() > reach.size.cx) reach.size.cx = rcTitle.Width();
    if (rcTitle.Height() > reach.size.cy) reach.size.cy = rcTitle.Height();
  }
  reach.bKnown = true;
  reach.lfFont = lf;
  reach.cxCell = sp.cx;
  return reach.size;
}

void CFolderView::GrowTitleReach(const CRect& rcTitle) {
  TitleReach& reach = m_titleReach;
  // With no known reach there is nothing to grow: the next paint measures every item anyway.
  if (!reach.bKnown) return;
  if (rcTitle.Width() > reach.size.cx) reach.size.cx = rcTitle.Width();
  if (rcTitle.Height() > reach.size.cy) reach.size.cy = rcTitle.Height();
}

CRect CFolderView::CellsReaching(const CRect& rcClip, CSize sizeReach) const {
  CSize sp = CellSize();
  // Around its anchor a cell's drawing spans the icon's 16 pixels or half the widest title to
  // each side (one more for the odd pixel), and from the icon's top to the lower of the icon's
  // and the tallest title's bottom.
  int cxHalf = std::max(16, sizeReach.cx / 2 + 1);
  int cyBelow = std::max(34, 35 + sizeReach.cy);
  // Gives the first cell that may reach past nBefore; rounding down can add a cell but not lose
  // one. With cells 75 wide, a title reach of 60 and a clip from 150 to 300, cxHalf is 31: left is
  // (150 - 31 - 37) / 75 + 1 = 2 and right is (300 + 31 - 37) / 75 + 1 = 4.
  auto firstFrom = [](int nBefore, int nSize) { return nBefore <= 0 ? 1 : nBefore / nSize + 1; };
  CRect rcCells;
  rcCells.left = firstFrom(rcClip.left - cxHalf - sp.cx / 2, sp.cx);
  rcCells.right = std::min(m_nColumns, std::max(0, rcClip.right + cxHalf - sp.cx / 2) / sp.cx + 1);
  rcCells.top = firstFrom(rcClip.top - cyBelow, sp.cy);
  // The bottom needs no allowance, as drawing starts at the icon's top and goes down. The first
  // column and row are not capped, so a clip box beyond the grid gives an empty range and the
  // loops in OnDraw do not run.
  rcCells.bottom = std::min(m_nRows, std::max(0, rcClip.bottom) / sp.cy + 1);
  return rcCells;
}

//
// Hit testing and drop positions.
//
int CFolderView::HitTest(POINT point) {
  CClientDC dc(this);
  OnPrepareDC(&dc);
  CPoint pt(point);
  dc.DPtoLP(&pt);
  TitleFontScope font(&dc);
  CSize sp = CellSize();
  CFolderDoc* pDoc = GetDocument();
  // Uses the same anchor and rectangles as OnDraw, so a click matches what is painted.
  auto hits = [&](int i) {
    CFolderItem* pItem = pDoc->GetItem(i);
    if (pItem == nullptr) return false;
    CPoint cell = CellFromIndex(i);
    CPoint anchor = CellAnchor(CellOrigin(cell.x, cell.y));
    return pItem->GetIconRect(anchor).PtInRect(pt) || pItem->GetTitleRect(&dc, sp, anchor).PtInRect(pt);
  };
  // The current item's title may reach into the cell below: it wins there.
  if (hits(m_nCurrent)) return m_nCurrent;
  int n = pDoc->GetItemCount();
  for (int i = 0; i < n; i++)
    if (hits(i)) return i;
  return -1;
}

int CFolderView::DropIndex(POINT point) {
  CClientDC dc(this);
  OnPrepareDC(&dc);
  CPoint pt(point);
  dc.DPtoLP(&pt);
  CPoint cell = CellFromPoint(pt);
  int nIndex = IndexFromCell(cell.x, cell.y);
  // The cell's middle decides, not the icon. With cells 75 wide, x = 130 in the first row is in
  // column 2, index 1; its middle is 75 + 37 = 112, so the drop goes to index 2.
  if (nIndex != -1 && pt.x > CellOrigin(cell.x, cell.y).x + CellSize().cx / 2) nIndex++;
  // Catches the right half of the last item and the blank cells after it as well as points outside
  // the grid.
  if (nIndex < 0 || nIndex >= GetDocument()->GetItemCount()) return -1;
  return nIndex;
}

//
// The current item.
//
void CFolderView::SelectItem(int nIndex) {
  CFolderDoc* pDoc = GetDocument();
  int n = pDoc->GetItemCount();
  if (nIndex >= n) nIndex = n - 1;
  if (nIndex < 0) return;
  CClientDC dc(this);
  OnPrepareDC(&dc);
  TitleFontScope font(&dc);
  CSize sp = CellSize();
  auto invalidateTitle = [&](CFolderItem* pItem, int i) {
    CPoint cell = CellFromIndex(i);
    CRect rcTitle = pItem->GetTitleRect(&dc, sp, CellAnchor(CellOrigin(cell.x, cell.y)));
    dc.LPtoDP(&rcTitle);
    InvalidateRect(&rcTitle, TRUE);
  };
  // Both titles are converted and invalidated before the scrolling below, because dc still carries
  // the old scroll position.
  CFolderItem* pOld = pDoc->GetItem(m_nCurrent);
  if (nIndex != m_nCurrent && pOld != nullptr) invalidateTitle(pOld, m_nCurrent);
  if (CFolderItem* pItem = pDoc->GetItem(nIndex)) {
    if (nIndex != m_nCurrent) invalidateTitle(pItem, nIndex);
    CPoint cell = CellFromIndex(nIndex);
    ScrollCellIntoView(CellOrigin(cell.x, cell.y));
  }
  // Set last, since the old index is needed above to find the old title and to see whether the
  // selection changes.
  m_nCurrent = nIndex;
}

void CFolderView::ScrollCellIntoView(POINT ptOrigin) {
  CSize sp = CellSize();
  CRect rcClient;
  GetClientRect(&rcClient);
  CPoint pos = GetDeviceScrollPosition();
  CPoint next = pos;
  // In a client 200 high at position 0, a cell 75 high at y = 150 ends at 225, so the position
  // becomes 25. The top edge is checked after the bottom one and the left after the right, so a
  // cell larger than the window shows its top-left part.
  if (next.y + rcClient.Height() < ptOrigin.y + sp.cy) next.y = ptOrigin.y + sp.cy - rcClient.Height();
  if (next.y > ptOrigin.y) next.y = ptOrigin.y;
  if (next.x + rcClient.Width() < ptOrigin.x + sp.cx) next.x = ptOrigin.x + sp.cx - rcClient.Width();
  if (next.x > ptOrigin.x) next.x = ptOrigin.x;
  if (next != pos) ScrollToDevicePosition(next);
}
