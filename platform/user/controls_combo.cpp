// Combo boxes on QComboBox: the editable (CBS_DROPDOWN, CBS_SIMPLE) and the list-only form,
// sorted or not, with item data and the edit's limit and selection.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "host/text_p.h"
#include "user/class_p.h"
#include "user/controls_p.h"
#include "user/handles_p.h"
#include "user/item_texts_p.h"
#include "user/text_p.h"

namespace user {
namespace {

// Runs the COMBOBOX class on a QComboBox. Item texts are held twice, as Unicode in Qt for display
// and as the program's own bytes in ItemTexts for searching, sorting and reading back, so an
// insertion or removal must change both at the same index. Item data sits in the Qt model under
// this role. ComboBoxProc handles creation, text and focus itself and passes the CB_ range to
// comboMessage. Changes made for the program run inside a QuietScope, so that the selection and
// edit notifications speak of the user's actions only.
constexpr int kDataRole = Qt::UserRole + 1;

class Combo : public QComboBox {
 public:
  Combo(Window* w) : QComboBox(w), w_(w) {}
  void showPopup() override {
    // Sent before the list opens, so a parent that fills the list on demand has its items in place
    // when it appears.
    if (!w_->dead()) notifyParent(w_, CBN_DROPDOWN);
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (!w_->dead()) notifyParent(w_, CBN_CLOSEUP);
  }

 private:
  Window* w_;
};

struct ComboData : ControlData {
  Combo* combo = nullptr;
  ItemTexts texts;
};

ComboData* dataOf(Window* w) { return static_cast<ComboData*>(w->control.get()); }
// The low two bits hold the form; only the value of CBS_DROPDOWNLIST has no edit part.
bool editable(const Window* w) { return (w->style & 0x03) != CBS_DROPDOWNLIST; }
int count(ComboData* d) { return d->combo->count(); }
// The cast turns a WPARAM of -1 back into a negative number, which fails the first test.
bool valid(ComboData* d, WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count(d); }

std::string editText(Window* w) {
  ComboData* d = dataOf(w);
  if (editable(w)) return host::toAnsi(d->combo->currentText());
  int i = d->combo->currentIndex();
  // The list-only form returns the stored bytes, spared a round trip through Unicode; no selection
  // gives an empty string.
  return i >= 0 ? d->texts.at(i) : std::string();
}

void create(Window* w) {
  auto d = std::make_unique<ComboData>();
  ComboData* raw = d.get();
  // Installed before the widget exists, because userChanged and QuietScope read w->control without
  // a null test.
  w->control = std::move(d);
  auto* c = new Combo(w);
  raw->combo = c;
  c->setEditable(editable(w));
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setFocusPolicy(Qt::StrongFocus);
  // Qt emits activated when the user picks an item, not when code sets the index.
  QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c, [w](int) {
    if (userChanged(w)) notifyParent(w, CBN_SELCHANGE);
  });
  if (QLineEdit* e = c->lineEdit()) {
    // textEdited likewise follows typing only, not setEditText.
    QObject::connect(e, &QLineEdit::textEdited, e, [w] {
      if (!userChanged(w)) return;
      notifyParent(w, CBN_EDITUPDATE);
      notifyParent(w, CBN_EDITCHANGE);
    });
  }
  // The line edit needs the filter too, or its keys and focus changes would bypass the window. It
  // is null in the list-only form.
  attachInner(w, c, {c->lineEdit()}, CTLCOLOR_EDIT);
  // The window is as tall as the edit part; the list drops below it.
  int h = c->sizeHint().height();
  w->resize(w->width(), h);
  // Repeated because attachInner sized the widget to the window's height before the resize.
  c->setGeometry(0, 0, w->width(), h);
  c->setCurrentIndex(-1);
}

int insertAt(Window* w, int index, LPARAM lParam) {
  ComboData* d = dataOf(w);
  std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  // Anything outside the list means the end, which is how CB_INSERTSTRING with -1 appends.
  if (index < 0 || index > count(d)) index = count(d);
  // Adding never changes the selection or the edit's text, as Qt would for a first item.
  QString keep = d->combo->currentText();
  int current = d->combo->currentIndex();
  QuietScope quiet(w);
  d->combo->insertItem(index, host::fromAnsi(text));
  d->combo->setItemData(index, QVariant::fromValue<qulonglong>(0), kDataRole);
  // Keeps the same item selected: with item 2 current, inserting at 1 makes it 3, while inserting
  // at 3 leaves it 2. With nothing current it stays -1, undoing Qt's choice of the first item
  // added.
  d->combo->setCurrentIndex(current < 0 ? -1 : (current >= index ? current + 1 : current));
  // Must follow setCurrentIndex, which can overwrite the edit's text.
  if (editable(w)) d->combo->setEditText(keep);
  d->texts.insert(index, std::move(text));
  return index;
}

int sortedIndex(Window* w, LPARAM lParam) {
  ComboData* d = dataOf(w);
  // An unsorted box appends. CB_INSERTSTRING does not come through here, so it can place an item
  // out of order.
  if (!(w->style & CBS_SORT) || !lParam) return count(d);
  return d->texts.sortedIndex(reinterpret_cast<LPCSTR>(lParam));
}

int find(Window* w, WPARAM start, LPARAM lParam, bool exact) {
  if (!lParam) return CB_ERR;
  // Cast by way of a signed type, so that a start of -1 arrives as -1.
  return dataOf(w)->texts.find(static_cast<int>(static_cast<std::intptr_t>(start)),
                               reinterpret_cast<LPCSTR>(lParam), exact);
}

LRESULT setCurSel(Window* w, WPARAM index) {
  ComboData* d = dataOf(w);
  QuietScope quiet(w);
  // An invalid index, -1 included, clears the selection and the edit's text, and the result is
  // then CB_ERR.
  d->combo->setCurrentIndex(valid(d, index) ? static_cast<int>(index) : -1);
  if (!valid(d, index) && editable(w)) d->combo->setEditText(QString());
  return valid(d, index) ? static_cast<LRESULT>(index) : CB_ERR;
}

LRESULT comboMessage(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  ComboData* d = dataOf(w);
  QLineEdit* edit = d->combo->lineEdit();
  switch (msg) {
    case CB_ADDSTRING:
      return insertAt(w, sortedIndex(w, lParam), lParam);
    case CB_INSERTSTRING:
      return insertAt(w, static_cast<int>(static_cast<std::intptr_t>(wParam)), lParam);
    case CB_DELETESTRING: {
      if (!valid(d, wParam)) return CB_ERR;
      QuietScope quiet(w);
      d->combo->removeItem(static_cast<int>(wParam));
      d->texts.erase(static_cast<int>(wParam));
      // The result is the number of items left: 2 after one of three is deleted.
      return count(d);
    }
    case CB_RESETCONTENT: {
      QuietScope quiet(w);
      d->combo->clear();
      d->texts.clear();
      return CB_OKAY;
    }
    case CB_GETCOUNT:
      return count(d);
    case CB_GETCURSEL:
      return d->combo->currentIndex() >= 0 ? d->combo->currentIndex() : CB_ERR;
    case CB_SETCURSEL:
      return setCurSel(w, wParam);
    case CB_GETLBTEXT:
      if (!valid(d, wParam) || !lParam) return CB_ERR;
      return d->texts.copyTo(static_cast<int>(wParam), lParam);
    case CB_GETLBTEXTLEN:
      return valid(d, wParam) ? static_cast<LRESULT>(d->texts.at(static_cast<int>(wParam)).size()) : CB_ERR;
    case CB_FINDSTRING:
      return find(w, wParam, lParam, false);
    case CB_FINDSTRINGEXACT:
      return find(w, wParam, lParam, true);
    case CB_SELECTSTRING: {
      int i = find(w, wParam, lParam, false);
      // When nothing matches, the selection stays as it was and CB_ERR is returned.
      if (i != CB_ERR) setCurSel(w, static_cast<WPARAM>(i));
      return i;
    }
    case CB_GETITEMDATA:
      return valid(d, wParam)
                 ? static_cast<LRESULT>(d->combo->itemData(static_cast<int>(wParam), kDataRole).toULongLong())
                 : CB_ERR;
    case CB_SETITEMDATA:
      if (!valid(d, wParam)) return CB_ERR;
      d->combo->setItemData(static_cast<int>(wParam), QVariant::fromValue<qulonglong>(lParam), kDataRole);
      return CB_OKAY;
    case CB_LIMITTEXT:
      if (!edit) return CB_ERR;
      // Zero asks for the largest limit, 32767, and bigger values are cut down to it.
      edit->setMaxLength(wParam ? static_cast<int>(std::min<WPARAM>(wParam, 32767)) : 32767);
      return TRUE;
    case CB_GETEDITSEL: {
      if (!edit) return CB_ERR;
      // Without a selection both ends are the cursor position. With "ell" selected in "hello" the
      // start is 1 and the end 1 + 3 = 4, packed as 0x00040001.
      int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
      int end = start + static_cast<int>(edit->selectedText().size());
      return static_cast<LRESULT>(MAKELONG(WORD(start), WORD(end)));
    }
    case CB_SETEDITSEL: {
      if (!edit) return CB_ERR;
      // Read as signed 16-bit values, so 0xFFFF means -1: as a start it removes the selection, as
      // an end it stands for the end of the text.
      int start = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
      int end = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
      int len = static_cast<int>(edit->text().size());
      if (start < 0) {
        edit->deselect();
        return TRUE;
      }
      if (end < 0 || end > len) end = len;
      // Qt wants a start and a length: in a text of 5, start 2 and end -1 give end 5 and length 3.
      // A start past the text is pulled back to its end.
      edit->setSelection(std::min(start, len), end - std::min(start, len));
      return TRUE;
    }
    case CB_SHOWDROPDOWN:
      if (wParam) {
        d->combo->showPopup();
      } else {
        d->combo->hidePopup();
      }
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return d->combo->view() && d->combo->view()->isVisible() ? TRUE : FALSE;
    default:
      return DefWindowProc(w->hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = windowOf(hwnd);
  if (!w) return 0;
  // The code below uses the control data without a null test, so messages that come before
  // creation must not reach it.
  if (!w->control && msg != WM_CREATE) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      create(w);
      return 0;
    case WM_SETTEXT: {
      DefWindowProc(hwnd, msg, wParam, lParam);
      ComboData* d = dataOf(w);
      QuietScope quiet(w);
      if (editable(w)) {
        d->combo->setEditText(host::fromAnsi(w->text));
      } else {
        // The list-only form selects the item with exactly this text. A miss returns CB_ERR, which
        // is -1 and so clears the selection.
        d->combo->setCurrentIndex(find(w, static_cast<WPARAM>(-1), lParam, true));
      }
      return TRUE;
    }
    case WM_GETTEXT:
      return copyText(editText(w), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(editText(w).size());
    case WM_GETDLGCODE:
      // Only a box with an edit part tells the dialog that it has a text selection to set.
      return DLGC_WANTCHARS | DLGC_WANTARROWS | (editable(w) ? DLGC_HASSETSEL : 0);
    case WM_SETFOCUS:
      notifyParent(w, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(w, CBN_KILLFOCUS);
      return 0;
    default:
      break;
  }
  // The CB_ messages lie in this range above WM_USER; numbers in it that comboMessage does not
  // know end in DefWindowProc.
  if (msg >= WM_USER && msg <= WM_USER + 30) return comboMessage(w, msg, wParam, lParam);
  return controlDefault(w, msg, wParam, lParam);
}

}  // namespace user
