// List boxes on QListWidget: single, multiple and extended selection, sorting, item data,
// owner-drawn items (WM_MEASUREITEM, WM_DRAWITEM on a DC of the list's painter) and columns.
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cstring>

#include "gdi/dc_p.h"
#include "gdi/gdi.h"
#include "host/text_p.h"
#include "user/class_p.h"
#include "user/controls_p.h"
#include "user/handles_p.h"
#include "user/item_texts_p.h"

namespace user {
namespace {

// Runs a classic list box on a QListWidget. ListBoxProc handles creation, font and focus itself
// and passes the list messages to listMessage, which works on the widget through small helpers.
// Each row lives in two places at the same index, the widget item with its item data and the text
// in ListData::texts, so inserting, deleting and clearing must change both. Selection changes by
// the user come back as signals and become notifications, while changes made by messages run under
// QuietScope. Owner-drawn rows are sized by the parent in measure and painted by it through
// OwnerDraw.
constexpr int kDataRole = Qt::UserRole + 1;

// texts runs parallel to the widget's rows, with an empty entry for a row without a string. A
// columnWidth of 0 means that no width is set. The widget belongs to the window, its Qt parent.
struct ListData : ControlData {
  QListWidget* list = nullptr;
  ItemTexts texts;
  int itemHeight = 0;
  int columnWidth = 0;

  QRect clientRect(const QWidget* window) const override {
    if (!list) return QRect(QPoint(), window->size());
    // Inside the frame and the scroll bars that are always shown.
    QRect r = list->contentsRect();
    // Scroll bars shown as needed are not taken off, so the client area does not change as they
    // come and go. With contents 200 wide and a bar of 16, the width is 184. The result is moved
    // to the origin.
    int extent = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) r.setRight(r.right() - extent);
    if (list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) r.setBottom(r.bottom() - extent);
    return QRect(QPoint(), r.size());
  }
};

ListData* dataOf(Window* w) { return static_cast<ListData*>(w->control.get()); }
bool ownerDrawn(const Window* w) { return (w->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// A list that is not owner-drawn has strings whatever its style says; an owner-drawn one needs
// LBS_HASSTRINGS, and otherwise lParam is taken as item data.
bool hasStrings(const Window* w) { return !ownerDrawn(w) || (w->style & LBS_HASSTRINGS); }
bool multiple(const Window* w) { return (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
int count(ListData* d) { return d->list->count(); }
// The index is compared as a signed int, so a WPARAM made from -1 is refused. The row lookups
// below rely on this check, since an index past the end has no item.
bool valid(ListData* d, WPARAM index) {
  return static_cast<int>(index) >= 0 && static_cast<int>(index) < count(d);
}

// Passes each row's painting to the parent window as WM_DRAWITEM. The view does not own its
// delegate, so the window is given as the Qt parent and deletes it.
class OwnerDraw : public QStyledItemDelegate {
 public:
  explicit OwnerDraw(Window* w) : QStyledItemDelegate(w), w_(w) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (w_->dead()) return;
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(w_->id);
    dis.itemID = static_cast<UINT>(index.row());
    dis.itemAction = ODA_DRAWENTIRE;
    if (option.state & QStyle::State_Selected) dis.itemState |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) dis.itemState |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled)) dis.itemState |= ODS_DISABLED;
    dis.hwndItem = w_->hwnd;
    QRect r = option.rect;
    // A RECT's right and bottom lie just past the area, while QRect::right() is the last pixel
    // inside. For left 0 and width 100, right() is 99 but the RECT needs 100, so it is computed
    // from the width.
    dis.rcItem = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    dis.itemData = static_cast<DWORD_PTR>(index.data(kDataRole).toULongLong());
    // The DC draws through the painter the view lent for this call, so it is released before
    // returning, and the parent must not keep it.
    dis.hDC = gdi::createDC(painter, QRegion(r));
    if (!dis.hDC) return;
    if (w_->font) SelectObject(dis.hDC, w_->font);
    SendMessage(GetParent(w_->hwnd), WM_DRAWITEM, static_cast<WPARAM>(w_->id),
                reinterpret_cast<LPARAM>(&dis));
    gdi::releaseDC(dis.hDC);
  }

  // Ignores the row: owner-drawn rows share one size, as setUniformItemSizes in create promises
  // the view. Without a column width a row spans the viewport.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ListData* d = dataOf(w_);
    int width = d->columnWidth > 0 ? d->columnWidth : d->list->viewport()->width();
    return QSize(width, std::max(1, d->itemHeight));
  }

 private:
  Window* w_;
};

int defaultColumnWidth(Window* w) {
  QFontMetrics fm(fontFor(w->font));
  // With an average character width of 7 this gives 112 pixels.
  return 16 * std::max(1, fm.averageCharWidth());
}

// The font's height is the starting value. An owner-drawn list offers it to the parent in
// WM_MEASUREITEM and reads back what the parent left there, at least 1. The parent is asked once,
// from create, and not again for each row.
void measure(Window* w) {
  ListData* d = dataOf(w);
  QFontMetrics fm(fontFor(w->font));
  d->itemHeight = fm.height();
  if (!ownerDrawn(w)) return;
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_LISTBOX;
  mis.CtlID = static_cast<UINT>(w->id);
  mis.itemHeight = static_cast<UINT>(d->itemHeight);
  mis.itemWidth = static_cast<UINT>(d->clientRect(w).width());
  // SendMessage returns after the parent has handled the message, so mis, a local, can be passed
  // by address and read on the next line.
  SendMessage(GetParent(w->hwnd), WM_MEASUREITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&mis));
  d->itemHeight = std::max<int>(1, static_cast<int>(mis.itemHeight));
}

void layoutColumns(Window* w) {
  ListData* d = dataOf(w);
  if (!(w->style & LBS_MULTICOLUMN)) return;
  int width = d->columnWidth > 0 ? d->columnWidth : defaultColumnWidth(w);
  d->list->setGridSize(QSize(width, std::max(1, d->itemHeight)));
  // The width used is stored, so that a default also reaches insertAt and the delegate's sizeHint.
  // A later call then keeps it unless LB_SETCOLUMNWIDTH sets another.
  d->columnWidth = width;
}

void create(Window* w) {
  auto d = std::make_unique<ListData>();
  ListData* raw = d.get();
  w->control = std::move(d);
  auto* list = new QListWidget(w);
  raw->list = list;
  list->setFrameShape((w->style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
  list->setUniformItemSizes(true);
  // LBS_DISABLENOSCROLL keeps the bars in view even when there is nothing to scroll. clientRect
  // reads this policy back to decide what to take off.
  Qt::ScrollBarPolicy whenNeeded =
      (w->style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
  list->setVerticalScrollBarPolicy((w->style & WS_VSCROLL) ? whenNeeded : Qt::ScrollBarAlwaysOff);
  list->setHorizontalScrollBarPolicy((w->style & WS_HSCROLL) ? whenNeeded : Qt::ScrollBarAlwaysOff);
  if (w->style & LBS_MULTICOLUMN) {
    // Rows run down and wrap into the next column at the bottom edge; Adjust lays them out again
    // when the list is resized.
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  }
  // Extended selection wins when both styles are set.
  list->setSelectionMode((w->style & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                         : (w->style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                        : QAbstractItemView::SingleSelection);
  if (ownerDrawn(w)) list->setItemDelegate(new OwnerDraw(w));
  // This signal also follows changes made by messages, so userChanged filters it. A double click
  // comes from the mouse, and there it is enough that the window lives.
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [w] {
    if (userChanged(w) && (w->style & LBS_NOTIFY)) notifyParent(w, LBN_SELCHANGE);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list, [w] {
    if (!w->dead() && (w->style & LBS_NOTIFY)) notifyParent(w, LBN_DBLCLK);
  });
  attachInner(w, list, {list->viewport()}, CTLCOLOR_LISTBOX);
  // measure comes before layoutColumns, which uses the item height for the grid. Both need the
  // list already stored in the data.
  measure(w);
  layoutColumns(w);
}

int insertAt(Window* w, int index, LPARAM lParam) {
  ListData* d = dataOf(w);
  std::string text = hasStrings(w) && lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  // An index outside the list appends: with 5 rows, both -1 and 9 become 5. The row really used is
  // returned.
  if (index < 0 || index > count(d)) index = count(d);
  auto* item = new QListWidgetItem;
  item->setSizeHint(QSize(d->columnWidth > 0 ? d->columnWidth : -1, d->itemHeight));
  if (hasStrings(w)) {
    item->setText(host::fromAnsi(text));
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(0));
  } else {
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
  }
  QuietScope quiet(w);
  d->list->insertItem(index, item);
  // Done for rows without strings too, with an empty text, or the later indexes of texts and list
  // would drift apart.
  d->texts.insert(index, std::move(text));
  return index;
}

int sortedIndex(Window* w, LPARAM lParam) {
  ListData* d = dataOf(w);
  // Without sorting, strings or a text to compare, the new row goes to the end. LB_INSERTSTRING
  // does not come through here, so its position holds even in a sorted list.
  if (!(w->style & LBS_SORT) || !hasStrings(w) || !lParam) return count(d);
  return d->texts.sortedIndex(reinterpret_cast<LPCSTR>(lParam));
}

// Owner-drawn items without strings are found by their item data.
int find(Window* w, WPARAM start, LPARAM lParam, bool exact) {
  ListData* d = dataOf(w);
  if (!lParam) return LB_ERR;
  int from = static_cast<int>(static_cast<std::intptr_t>(start));
  if (hasStrings(w)) return d->texts.find(from, reinterpret_cast<LPCSTR>(lParam), exact);
  return findAfter(from, count(d), [&](int i) {
    return static_cast<LPARAM>(d->list->item(i)->data(kDataRole).toULongLong()) == lParam;
  });
}

LRESULT setCurSel(Window* w, WPARAM index) {
  ListData* d = dataOf(w);
  if (multiple(w)) return LB_ERR;
  QuietScope quiet(w);
  if (valid(d, index)) {
    d->list->setCurrentRow(static_cast<int>(index));
    d->list->item(static_cast<int>(index))->setSelected(true);
    d->list->scrollToItem(d->list->item(static_cast<int>(index)));
  } else {
    // An invalid index, such as -1, removes the selection and still returns LB_ERR.
    d->list->clearSelection();
  }
  return valid(d, index) ? static_cast<LRESULT>(index) : LB_ERR;
}

LRESULT setSel(Window* w, WPARAM select, LPARAM index) {
  ListData* d = dataOf(w);
  if (!multiple(w)) return LB_ERR;
  QuietScope quiet(w);
  if (index == -1) {
    // One selection change for the whole list: item by item costs a change per entry.
    if (select) {
      d->list->selectAll();
    } else {
      d->list->clearSelection();
    }
  } else if (valid(d, static_cast<WPARAM>(index))) {
    d->list->item(static_cast<int>(index))->setSelected(select != 0);
  }
  return (index == -1 || valid(d, static_cast<WPARAM>(index))) ? 0 : LB_ERR;
}

LRESULT getCurSel(Window* w) {
  ListData* d = dataOf(w);
  // A multiple-selection list reports its current row, or 0 when it has none. A single-selection
  // list is asked for its selected row instead, because clearing the selection can leave a current
  // row behind.
  if (multiple(w)) return d->list->currentRow() >= 0 ? d->list->currentRow() : 0;
  auto selected = d->list->selectedItems();
  return selected.isEmpty() ? LB_ERR : d->list->row(selected.front());
}

LRESULT getSelItems(Window* w, WPARAM max, LPARAM buffer) {
  ListData* d = dataOf(w);
  if (!multiple(w)) return LB_ERR;
  auto* out = reinterpret_cast<SHORT*>(buffer);
  LRESULT n = 0;
  // Fills the buffer in row order and stops at max. With rows 1, 3 and 6 selected and max 2, it
  // writes 1 and 3 and returns 2. A null buffer gives 0.
  for (int i = 0; i < count(d) && static_cast<WPARAM>(n) < max && out; ++i) {
    if (d->list->item(i)->isSelected()) out[n++] = static_cast<SHORT>(i);
  }
  return n;
}

LRESULT getText(Window* w, WPARAM index, LPARAM buffer) {
  ListData* d = dataOf(w);
  if (!valid(d, index) || !buffer) return LB_ERR;
  // Without strings the caller gets the item data itself, so its buffer must hold a DWORD_PTR;
  // LB_GETTEXTLEN reports that same size.
  if (!hasStrings(w)) {
    auto data = static_cast<DWORD_PTR>(d->list->item(static_cast<int>(index))->data(kDataRole).toULongLong());
    std::memcpy(reinterpret_cast<void*>(buffer), &data, sizeof data);
    return sizeof data;
  }
  return d->texts.copyTo(static_cast<int>(index), buffer);
}

LRESULT itemRect(Window* w, WPARAM index, LPARAM out) {
  ListData* d = dataOf(w);
  if (!valid(d, index) || !out) return LB_ERR;
  QRect r = d->list->visualItemRect(d->list->item(static_cast<int>(index)));
  *reinterpret_cast<RECT*>(out) = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return 0;
}

LRESULT listMessage(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListData* d = dataOf(w);
  switch (msg) {
    case LB_ADDSTRING:
      return insertAt(w, sortedIndex(w, lParam), lParam);
    case LB_INSERTSTRING:
      return insertAt(w, static_cast<int>(static_cast<std::intptr_t>(wParam)), lParam);
    case LB_DELETESTRING: {
      if (!valid(d, wParam)) return LB_ERR;
      QuietScope quiet(w);
      // takeItem hands the item over to the caller, so it must be deleted here. Removing a
      // selected row changes the selection, which the QuietScope keeps from the parent.
      delete d->list->takeItem(static_cast<int>(wParam));
      d->texts.erase(static_cast<int>(wParam));
      return count(d);
    }
    case LB_RESETCONTENT: {
      QuietScope quiet(w);
      d->list->clear();
      d->texts.clear();
      return 0;
    }
    case LB_SETSEL:
      return setSel(w, wParam, lParam);
    case LB_SETCURSEL:
      return setCurSel(w, wParam);
    case LB_GETSEL:
      return valid(d, wParam) ? (d->list->item(static_cast<int>(wParam))->isSelected() ? 1 : 0) : LB_ERR;
    case LB_GETCURSEL:
      return getCurSel(w);
    case LB_GETTEXT:
      return getText(w, wParam, lParam);
    case LB_GETTEXTLEN:
      if (!valid(d, wParam)) return LB_ERR;
      return hasStrings(w) ? static_cast<LRESULT>(d->texts.at(static_cast<int>(wParam)).size())
                           : static_cast<LRESULT>(sizeof(DWORD_PTR));
    case LB_GETCOUNT:
      return count(d);
    case LB_FINDSTRING:
      return find(w, wParam, lParam, false);
    case LB_FINDSTRINGEXACT:
      return find(w, wParam, lParam, true);
    case LB_SELECTSTRING: {
      int i = find(w, wParam, lParam, false);
      // find gives LB_ERR when nothing matches, and the selection is then left as it was.
      if (i != LB_ERR) setCurSel(w, static_cast<WPARAM>(i));
      return i;
    }
    case LB_GETSELCOUNT:
      return multiple(w) ? static_cast<LRESULT>(d->list->selectedItems().size()) : LB_ERR;
    case LB_GETSELITEMS:
      return getSelItems(w, wParam, lParam);
    case LB_SETCOLUMNWIDTH:
      d->columnWidth = static_cast<int>(wParam);
      layoutColumns(w);
      return 0;
    case LB_SETTOPINDEX:
      if (!valid(d, wParam)) return LB_ERR;
      d->list->scrollToItem(d->list->item(static_cast<int>(wParam)), QAbstractItemView::PositionAtTop);
      return 0;
    case LB_GETTOPINDEX: {
      // The row near the viewport's corner is the top one; an empty list gives 0.
      QListWidgetItem* top = d->list->itemAt(1, 1);
      return top ? d->list->row(top) : 0;
    }
    case LB_GETITEMDATA:
      if (!valid(d, wParam)) return LB_ERR;
      return static_cast<LRESULT>(d->list->item(static_cast<int>(wParam))->data(kDataRole).toULongLong());
    case LB_SETITEMDATA:
      if (!valid(d, wParam)) return LB_ERR;
      d->list->item(static_cast<int>(wParam))->setData(kDataRole, QVariant::fromValue<qulonglong>(lParam));
      return 0;
    case LB_GETITEMRECT:
      return itemRect(w, wParam, lParam);
    case LB_SETCARETINDEX: {
      if (!valid(d, wParam)) return LB_ERR;
      QuietScope quiet(w);
      // NoUpdate moves the current row without touching the selection.
      d->list->setCurrentRow(static_cast<int>(wParam), QItemSelectionModel::NoUpdate);
      return 0;
    }
    case LB_GETCARETINDEX:
      return std::max(0, d->list->currentRow());
    case LB_SETITEMHEIGHT:
      // One height serves the whole list: the index in wParam is not used, and the height is the
      // low word of lParam, at least 1.
      d->itemHeight = std::max(1, static_cast<int>(LOWORD(static_cast<DWORD>(lParam))));
      layoutColumns(w);
      d->list->doItemsLayout();
      return 0;
    case LB_GETITEMHEIGHT:
      return d->itemHeight;
    default:
      return DefWindowProc(w->hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = windowOf(hwnd);
  if (!w) return 0;
  if (!w->control && msg != WM_CREATE) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      create(w);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      setControlFont(w, wParam, lParam);
      // Owner-drawn rows keep the height agreed with the parent in measure.
      if (!ownerDrawn(w)) dataOf(w)->itemHeight = QFontMetrics(fontFor(w->font)).height();
      return 0;
    case WM_SETFOCUS:
      if (w->style & LBS_NOTIFY) notifyParent(w, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (w->style & LBS_NOTIFY) notifyParent(w, LBN_KILLFOCUS);
      return 0;
    default:
      break;
  }
  // Messages in this range that listMessage does not know go to DefWindowProc from there, not to
  // controlDefault.
  if (msg >= WM_USER && msg <= WM_USER + 40) return listMessage(w, msg, wParam, lParam);
  return controlDefault(w, msg, wParam, lParam);
}

}  // namespace user
