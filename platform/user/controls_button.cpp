// Buttons: push buttons (the default one drawn as such), check boxes and radio buttons on Qt's
// buttons; group boxes drawn here.
#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>

#include "gdi/gdi.h"
#include "host/text_p.h"
#include "user/class_p.h"
#include "user/controls_p.h"
#include "user/handles_p.h"
#include "user/metrics_p.h"

namespace user {
namespace {

// Runs the BUTTON class, choosing a Qt button by the low four bits of the window style. The check
// state is held here and the widget only mirrors it: both a click and BM_SETCHECK change the state
// first and then call showCheck. Clicks end in a BN_CLICKED to the parent. Group boxes get no Qt
// widget and are painted through the GDI calls, so code that uses the button pointer must allow
// for null.
struct ButtonData : ControlData {
  QAbstractButton* button = nullptr;
  UINT state = 0;  // BST_ check state
  bool pushed = false;
};

ButtonData* dataOf(Window* w) { return static_cast<ButtonData*>(w->control.get()); }
UINT kindOf(const Window* w) { return w->style & 0x0F; }
bool isPush(UINT kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW; }
bool isRadio(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
// The check box styles run from 2 to 6 with the plain radio button, 4, in their midst.
bool isCheck(UINT kind) { return kind >= BS_CHECKBOX && kind <= BS_AUTO3STATE && kind != BS_RADIOBUTTON; }

// The ampersand underlines the letter; pressing it is the dialog's business (IsDialogMessage),
// not a shortcut of Qt's.
void setButtonText(QAbstractButton* b, const std::string& text) {
  b->setText(host::fromAnsi(text));
  // Qt derives a shortcut from the ampersand whenever the text is set, so clearing it must come
  // second.
  b->setShortcut(QKeySequence());
}

void showCheck(ButtonData* d) {
  // Only a check box can show the third state. Neither call makes Qt emit clicked, so a state set
  // by the program sends no BN_CLICKED.
  if (auto* cb = qobject_cast<QCheckBox*>(d->button)) {
    cb->setCheckState(d->state == BST_CHECKED         ? Qt::Checked
                      : d->state == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                      : Qt::Unchecked);
  } else if (d->button) {
    d->button->setChecked(d->state == BST_CHECKED);
  }
}

// Auto buttons change their own state; the others show what the program sets.
void clicked(Window* w) {
  ButtonData* d = dataOf(w);
  UINT kind = kindOf(w);
  if (kind == BS_AUTOCHECKBOX) d->state = d->state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  // Cycles unchecked 0, checked 1, indeterminate 2, then (2 + 1) % 3 = 0 again.
  if (kind == BS_AUTO3STATE) d->state = (d->state + 1) % 3;
  if (kind == BS_AUTORADIOBUTTON) {
    d->state = BST_CHECKED;
    HWND parent = GetParent(w->hwnd);
    // Walks the dialog group until it comes round to this button or runs out, clearing just the
    // automatic radio buttons it meets.
    for (HWND h = GetNextDlgGroupItem(parent, w->hwnd, FALSE); h && h != w->hwnd;
         h = GetNextDlgGroupItem(parent, h, FALSE)) {
      Window* o = windowOf(h);
      if (o && o->cls->kind == ClassKind::button && kindOf(o) == BS_AUTORADIOBUTTON)
        SendMessage(h, BM_SETCHECK, 0, 0);
    }
  }
  // Qt has already toggled the widget by now; this puts it back to the held state, which for a
  // non-automatic button is what the program last set. It comes before the notification so that
  // the parent finds widget and state in agreement.
  showCheck(d);
  notifyParent(w, BN_CLICKED);
}

void create(Window* w) {
  auto d = std::make_unique<ButtonData>();
  UINT kind = kindOf(w);
  QString text = host::fromAnsi(w->text);
  if (isPush(kind)) {
    auto* b = new QPushButton(text, w);
    // Otherwise Qt could make a button the default by itself; here the style alone decides.
    b->setAutoDefault(false);
    b->setDefault(kind == BS_DEFPUSHBUTTON);
    d->button = b;
  } else if (isRadio(kind)) {
    auto* b = new QRadioButton(text, w);
    // Qt would group radio buttons by parent widget; clicked() does it by dialog group instead.
    b->setAutoExclusive(false);
    d->button = b;
  } else if (isCheck(kind)) {
    auto* b = new QCheckBox(text, w);
    b->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
    d->button = b;
  }
  if (d->button) {
    // The constructor was given the same text and so made a shortcut; this removes it.
    setButtonText(d->button, w->text);
    d->button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(d->button, &QAbstractButton::clicked, d->button, [w] {
      if (!w->dead()) clicked(w);
    });
    attachInner(w, d->button);
  }
  w->control = std::move(d);
  // d is empty after the move, so the data is reached through the window again.
  if (w->control && dataOf(w)->button) showCheck(dataOf(w));
}

void paintGroupBox(Window* w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w->hwnd, &ps);
  RECT rc;
  GetClientRect(w->hwnd, &rc);
  HWND parent = GetParent(w->hwnd);
  HGDIOBJ oldFont = w->font ? SelectObject(dc, w->font) : nullptr;
  auto brush = reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
                                                    MAKELPARAM(WORD_OF(w->hwnd), CTLCOLOR_BTN)));
  SIZE ext{};
  // A fixed letter gives the line height even when the title is empty.
  GetTextExtentPoint(dc, "M", 1, &ext);
  // The top edge runs through the middle of the title: with a line height of 16 it lies 8 below
  // the window's top.
  RECT frame{rc.left, rc.top + ext.cy / 2, rc.right, rc.bottom};
  FrameRect(dc, &frame, sysColorBrush(COLOR_WINDOWFRAME));
  if (!w->text.empty()) {
    RECT text{rc.left + 8, rc.top, rc.right - 8, rc.top + ext.cy};
    // Shrinks the rectangle to the title's own extent, so that the fill below wipes out the frame
    // behind the text and no more.
    DrawText(dc, w->text.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
    if (brush) FillRect(dc, &text, brush);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, w->text.c_str(), -1, &text, DT_SINGLELINE);
  }
  if (oldFont) SelectObject(dc, oldFont);
  EndPaint(w->hwnd, &ps);
}

LRESULT setStyle(Window* w, WPARAM style, LPARAM redraw) {
  // Only the kind bits change. The Qt widget made at creation stays, so the visible effect is
  // limited to a push button gaining or losing its default look.
  w->style = (w->style & ~0x0Fu) | (static_cast<DWORD>(style) & 0x0F);
  if (auto* b = qobject_cast<QPushButton*>(dataOf(w)->button)) b->setDefault(kindOf(w) == BS_DEFPUSHBUTTON);
  if (redraw) InvalidateRect(w->hwnd, nullptr, TRUE);
  return 0;
}

LRESULT dlgCode(Window* w) {
  UINT kind = kindOf(w);
  if (kind == BS_GROUPBOX) return DLGC_STATIC;
  // Must come before the isPush test, which is true for default buttons as well.
  if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (isPush(kind)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (isRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  return DLGC_BUTTON;
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = windowOf(hwnd);
  if (!w) return 0;
  // Null until WM_CREATE has run, hence the tests of d below.
  ButtonData* d = dataOf(w);
  switch (msg) {
    case WM_CREATE:
      create(w);
      return 0;
    case WM_SETTEXT:
      // Runs first because the lines below read the new text from w->text.
      DefWindowProc(hwnd, msg, wParam, lParam);
      if (d && d->button) setButtonText(d->button, w->text);
      if (kindOf(w) == BS_GROUPBOX) InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case WM_PAINT:
      if (kindOf(w) == BS_GROUPBOX) {
        paintGroupBox(w);
        return 0;
      }
      break;
    case BM_GETCHECK:
      return d ? d->state : 0;
    case BM_SETCHECK:
      if (d && !isPush(kindOf(w))) {
        // Keeps the state within 0 to 2, so 3 becomes 0. Push buttons have no check state and
        // ignore the message.
        d->state = static_cast<UINT>(wParam) % 3;
        showCheck(d);
      }
      return 0;
    case BM_GETSTATE:
      // Packs the check state with 4 for pushed and 8 for focused: a checked button with the focus
      // gives 1 | 8 = 9.
      return d ? (d->state | (d->pushed ? 0x0004 : 0) | (GetFocus() == hwnd ? 0x0008 : 0)) : 0;
    case BM_SETSTATE:
      if (d) {
        d->pushed = wParam != 0;
        if (d->button) d->button->setDown(d->pushed);
      }
      return 0;
    case BM_SETSTYLE:
      return setStyle(w, wParam, lParam);
    case WM_GETDLGCODE:
      return dlgCode(w);
    default:
      break;
  }
  return controlDefault(w, msg, wParam, lParam);
}

}  // namespace user
