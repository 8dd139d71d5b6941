// The folder view in the running application: the grid's layout and re-flow, the rectangles the
// update hints invalidate, hit testing, drop positions, making an item current with its
// scrolling, and the highlight following the focus.
#include "pelmora/view/CFolderView.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "tests/support/pelmora_app.h"

using namespace pelmoratest;

namespace {

// Cells of 100 by 80 pixels throughout.
class FolderViewTest : public AppTest {
 protected:
  void SetUp() override { startOnGridOf100By80(); }
  // Gives the view a window of this size; scroll bars, when needed, come out of it.
  void resize(int cx, int cy) {
    view()->MoveWindow(0, 0, cx, cy);
    pump();
  }
  void addItems(int n, const std::string& prefix = "") {
    for (int i = 0; i < n; ++i) addItem(prefix + std::string(1, static_cast<char>('a' + i % 26)));
  }
  // Everything painted, nothing invalid.
  void validate() { ValidateRect(view()->m_hWnd, nullptr); }
  CRect updateRect() {
    CRect rc;
    if (!GetUpdateRect(view()->m_hWnd, &rc, FALSE)) return CRect();
    return rc;
  }
  // The height of one line of title text.
  int lineHeight() {
    CClientDC dc(view());
    CFont font;
    font.CreateFontIndirect(&app->m_lfIconTitle);
    HGDIOBJ old = dc.SelectObject(font.GetSafeHandle());
    CRect rc(0, 0, 100, 0);
    dc.DrawText("x", -1, &rc, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    dc.SelectObject(old);
    return rc.Height();
  }
  // The item's icon rectangle in the grid: the 32 by 32 icon centred 2 pixels below its cell's top.
  static CRect iconCell(int column, int row) {
    return CRect((column - 1) * 100 + 34, (row - 1) * 80 + 2, (column - 1) * 100 + 66, (row - 1) * 80 + 34);
  }
  QImage capture() {
    const std::string path = testsupport::rootDir() + "/view.png";
    EXPECT_TRUE(user::automation::captureWindow(view()->m_hWnd, path));
    return QImage(QString::fromStdString(path));
  }
};

TEST_F(FolderViewTest, TheGridFlowsLikeTextInTheWindowsWidth) {
  struct Case {
    int items, cx, cy;
    int columns, rows;
  };
  const Case cases[] = {
      {0, 500, 600, 0, 0},   // an empty folder has no grid at all
      {3, 60, 600, 1, 3},    // narrower than a cell: still one column
      {3, 500, 600, 3, 1},   // fewer items than fit in a row
      {10, 350, 600, 3, 4},  // the last row partly filled
      {10, 400, 600, 4, 3},  // one more cell fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items in " << c.cx);
    doc()->OnNewDocument();
    addItems(c.items);
    resize(c.cx, c.cy);
    EXPECT_EQ(view()->m_nColumns, c.columns);
    EXPECT_EQ(view()->m_nRows, c.rows);
    EXPECT_EQ(view()->GetTotalSize(), CSize(100 * c.columns, 80 * c.rows));
  }
}

TEST_F(FolderViewTest, WideningTheWindowReflowsAtOnceAndRepaintsAll) {
  addItems(10);
  resize(399, 600);
  EXPECT_EQ(view()->m_nColumns, 3);
  validate();
  view()->MoveWindow(0, 0, 400, 600);
  EXPECT_EQ(view()->m_nColumns, 4);
  EXPECT_EQ(view()->m_nRows, 3);
  EXPECT_EQ(updateRect(), CRect(0, 0, 400, 600));
}

TEST_F(FolderViewTest, ANarrowWindowScrollsAcrossTheOneColumn) {
  addItems(3);
  resize(60, 600);
  int mapMode;
  SIZE total, page, line;
  view()->GetDeviceScrollSizes(mapMode, total, page, line);
  CRect rcClient;
  view()->GetClientRect(&rcClient);
  EXPECT_EQ(CSize(total), CSize(100, 240));
  EXPECT_EQ(CSize(page), CSize(rcClient.right, rcClient.bottom));
  EXPECT_EQ(CSize(line), CSize(100, 80));
  EXPECT_EQ(rcClient.right, 60);
  EXPECT_LT(rcClient.bottom, 600);  // the horizontal bar took its place
}

TEST_F(FolderViewTest, AHintRepaintsTheIconsAndTitlesOfItsPositionsOnly) {
  addItems(6);
  resize(300, 600);
  const int title = 35 + lineHeight();  // a short title's bottom below its cell's top
  struct Case {
    int first, last;
    CRect expected;
  };
  const Case cases[] = {
      {1, 0, CRect(34, 2, 66, title)},          // one item
      {2, 3, CRect(134, 2, 266, title)},        // two neighbours
      {3, 5, CRect(34, 2, 266, 80 + title)},    // across the end of a row
      {6, 9, CRect(234, 82, 266, 80 + title)},  // positions past the last item are skipped
      {7, 0, CRect()},                          // no item there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ", " << c.last);
    validate();
    doc()->UpdateAllViews(nullptr, CFolderDoc::MakeHint(c.first, c.last));
    EXPECT_EQ(updateRect(), c.expected);
  }
  validate();
  doc()->UpdateAllViews(nullptr, 0);
  EXPECT_EQ(updateRect(), CRect(0, 0, 300, 600));
}

TEST_F(FolderViewTest, AHintInvalidatesInWindowCoordinatesWhenScrolled) {
  addItems(9);
  resize(300 + GetSystemMetrics(SM_CXVSCROLL), 100);
  ASSERT_EQ(view()->m_nColumns, 3);
  view()->ScrollToDevicePosition(CPoint(0, 40));
  ASSERT_EQ(view()->GetDeviceScrollPosition(), CPoint(0, 40));
  validate();
  doc()->UpdateItem(3);  // first column, second row
  EXPECT_EQ(updateRect(), CRect(34, 80 + 2 - 40, 66, 80 + 35 + lineHeight() - 40));
}

TEST_F(FolderViewTest, ANewOrOpenedFolderKeepsTheCurrentIndexValid) {
  addItems(6);
  resize(300, 600);
  view()->SelectItem(5);
  ASSERT_EQ(view()->m_nCurrent, 5);
  CFolderDoc smaller;
  for (int i = 0; i < 3; ++i) smaller.AppendItem(new CFolderItem);
  ASSERT_TRUE(smaller.OnSaveDocument("C:\\THREE.FOL"));
  BoxAnswers boxes({IDNO, IDNO});  // not saving the folder that was open
  ASSERT_NE(app->OpenDocumentFile("C:\\THREE.FOL"), nullptr);
  EXPECT_EQ(view()->m_nCurrent, 2);  // the last item
  frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  EXPECT_EQ(doc()->GetItemCount(), 0);
  EXPECT_EQ(view()->m_nCurrent, 2);  // an empty folder leaves the index alone
}

TEST_F(FolderViewTest, TheCurrentItemsLongTitleWinsOverTheIconBelowIt) {
  addItem("aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee ffffffffff");
  addItem("b");
  addItem("c");
  resize(100, 600);
  ASSERT_EQ(view()->m_nColumns, 1);
  const CPoint overlap(50, 90);  // item 1's icon, and item 0's title reaching down
  ASSERT_TRUE(iconCell(1, 2).PtInRect(overlap));
  struct Case {
    int current;
    CPoint point;
    int hit;
  };
  const Case cases[] = {
      {0, overlap, 0},               // the current item first
      {1, overlap, 1},               // the current item first
      {2, overlap, 0},               // otherwise the lowest index
      {0, CPoint(50, 20), 0},        // an icon
      {2, CPoint(50, 80 + 40), 1},   // a short title
      {0, CPoint(5, 80 + 10), -1},   // beside an icon
      {0, CPoint(80, 80 + 60), -1},  // below a short title
      {0, CPoint(50, 300), -1},      // below the grid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "current " << c.current << " at " << c.point.x << "," << c.point.y);
    view()->SelectItem(c.current);
    EXPECT_EQ(view()->HitTest(c.point), c.hit);
  }
}

TEST_F(FolderViewTest, ADropInsertsBeforeOrAfterTheCellsItemByItsHalf) {
  addItems(5);
  resize(300, 600);  // rows of 3 and 2
  struct Case {
    CPoint point;
    int index;
  };
  const Case cases[] = {
      {{10, 10}, 0},   {{49, 10}, 0}, {{51, 10}, 1},  // the first cell's halves
      {{260, 10}, 3},                                 // right half of the row's last cell
      {{110, 90}, 4},                                 // left half of the last item
      {{160, 90}, -1},                                // right half of the last item
      {{250, 90}, -1},                                // an empty cell after the last item
      {{10, 200}, -1},                                // below the grid
      {{10, 70}, 0},                                  // whole cells count, not the rectangles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(view()->DropIndex(c.point), c.index);
  }
  resize(200, 600);  // now a grid of 2 columns: to the right of it is after the last item
  EXPECT_EQ(view()->DropIndex(CPoint(210, 10)), -1);
}

TEST_F(FolderViewTest, MakingAnItemCurrentScrollsJustEnough) {
  addItems(30);
  const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
  resize(300 + cxBar, 200);
  ASSERT_EQ(view()->m_nColumns, 3);
  CRect rcClient;
  view()->GetClientRect(&rcClient);
  const int h = rcClient.Height();
  struct Case {
    int select;
    int y;  // the scroll position afterwards
  };
  const Case cases[] = {
      {13, 5 * 80 - h},   // below the window: its cell's bottom at the window's bottom
      {12, 5 * 80 - h},   // already in view: no scrolling
      {1, 0},             // above: its cell's top at the window's top
      {99, 10 * 80 - h},  // past the end: the last item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    view()->SelectItem(c.select);
    EXPECT_EQ(view()->GetDeviceScrollPosition(), CPoint(0, c.y));
  }
  EXPECT_EQ(view()->m_nCurrent, 29);
  view()->SelectItem(-1);
  EXPECT_EQ(view()->m_nCurrent, 29);

  // A cell taller than the window: its top edge wins.
  resize(300 + cxBar, 50);
  view()->SelectItem(13);
  EXPECT_EQ(view()->GetDeviceScrollPosition(), CPoint(0, 4 * 80));
}

TEST_F(FolderViewTest, MakingAnItemCurrentRepaintsTheOldAndNewTitles) {
  addItems(6);
  resize(300, 600);
  const int title = 35 + lineHeight();
  view()->SelectItem(0);
  validate();
  view()->SelectItem(4);
  CRect rc = updateRect();
  EXPECT_EQ(rc.top, 35);  // item 0's title, not its icon
  EXPECT_EQ(rc.bottom, 80 + title);
  EXPECT_GT(rc.left, 34);
  EXPECT_LT(rc.right, 166);
  validate();
  view()->SelectItem(4);
  EXPECT_EQ(updateRect(), CRect());
  // An empty folder: nothing changes.
  BoxAnswers boxes({IDNO});
  frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  view()->SelectItem(0);
  EXPECT_EQ(view()->m_nCurrent, 4);
}

// The highlight colour's pixels in the titles' band of the first row (below the icons), from
// column x0 to x1.
int highlighted(const QImage& image, int x0 = 0, int x1 = 300) {
  COLORREF c = GetSysColor(COLOR_HIGHLIGHT);
  const QRgb highlight = qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) & 0xFFFFFF;
  int n = 0;
  for (int y = 35; y < 80; ++y)
    for (int x = x0; x < x1; ++x) n += (image.pixel(x, y) & 0xFFFFFF) == highlight;
  return n;
}

TEST_F(FolderViewTest, TheCurrentTitleIsHighlightedWhileTheViewHasTheFocus) {
  addItem("first");
  addItem("second");
  resize(300, 200);
  view()->SelectItem(1);
  view()->SetFocus();
  pump();
  QImage focused = capture();
  EXPECT_GT(highlighted(focused), 50);
  EXPECT_EQ(highlighted(focused, 0, 100), 0);  // only the second item's title carries it

  validate();
  ::SetFocus(nullptr);
  CRect rc = updateRect();  // the current item is repainted without its highlight
  EXPECT_EQ(rc.top, 2);
  EXPECT_GE(rc.left, 100);
  EXPECT_LE(rc.right, 200);
  pump();
  EXPECT_EQ(highlighted(capture()), 0);

  view()->SetFocus();
  pump();
  EXPECT_EQ(highlighted(capture()), highlighted(focused));
}

TEST_F(FolderViewTest, ItemsArePaintedInTheirCells) {
  addItem("tool", "C:\\TOOL.BAT");  // the program icon
  addItem("notes", "C:\\NOTES.XYZ");
  resize(300, 200);
  QImage image = capture();
  // The icons' navy title bars, 6 pixels below their tops, in cells 1 and 2 only.
  const QRgb navy = qRgb(0, 0, 128);
  EXPECT_EQ(image.pixel(34 + 20, 2 + 6), navy);
  EXPECT_EQ(image.pixel(134 + 20, 2 + 6), navy);
  EXPECT_NE(image.pixel(234 + 20, 2 + 6), navy);
  // Dark text below each icon.
  auto ink = [&](int left) {
    int n = 0;
    for (int y = 36; y < 36 + lineHeight(); ++y)
      for (int x = left; x < left + 100; ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
  };
  EXPECT_GT(ink(0), 10);
  EXPECT_GT(ink(100), 10);
  EXPECT_EQ(ink(200), 0);
}

TEST_F(FolderViewTest, PaintingReachesTitlesThatOverhangOtherCells) {
  // Item 0's title runs down into the third row; item 1's one word is wider than two cells.
  std::string tall;
  for (int i = 10; i < 24; ++i) tall += "wrapping" + std::to_string(i) + " ";
  addItem(tall);
  addItem(std::string(50, 'W'));
  addItems(7);
  resize(300, 600);
  view()->SelectItem(0);
  const CPoint lowTitle(24, 185), wideTitle(264, 42);  // beside the icons and short titles there
  ASSERT_EQ(view()->HitTest(lowTitle), 0);
  view()->SelectItem(1);
  ASSERT_EQ(view()->HitTest(wideTitle), 1);
  pump();
  // Which items a paint of a small area draws: only those get their icon.
  auto drawnFor = [&](CPoint pt) {
    for (int i = 0; i < doc()->GetItemCount(); ++i) doc()->GetItem(i)->m_hIcon = nullptr;
    validate();
    CRect rc(pt.x - 2, pt.y - 2, pt.x + 2, pt.y + 2);
    view()->InvalidateRect(&rc, TRUE);
    view()->UpdateWindow();
    std::vector<int> drawn;
    for (int i = 0; i < doc()->GetItemCount(); ++i)
      if (doc()->GetItem(i)->m_hIcon != nullptr) drawn.push_back(i);
    return drawn;
  };
  EXPECT_EQ(drawnFor(lowTitle), std::vector<int>{0});
  EXPECT_EQ(drawnFor(wideTitle), std::vector<int>{1});
  EXPECT_EQ(drawnFor(CPoint(150, 20)), std::vector<int>{1});  // an icon
}

TEST_F(FolderViewTest, AnEmptyFolderPaintsNothing) {
  resize(300, 200);
  QImage image = capture();
  COLORREF w = GetSysColor(COLOR_WINDOW);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, qRgb(GetRValue(w), GetGValue(w), GetBValue(w)) & 0xFFFFFF);
}

}  // namespace
