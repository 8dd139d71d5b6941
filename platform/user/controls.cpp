// Shared machinery of the predefined controls.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPalette>
#include <utility>

#include "gdi/dc_p.h"
#include "gdi/gdi.h"
#include "host/text_p.h"
#include "user/controls_p.h"
#include "user/focus_p.h"
#include "user/input_p.h"
#include "user/keymap_p.h"
#include "user/message_p.h"

namespace user {
namespace {

// Joins a control's window to the Qt widget inside it that does the work. A key reaching the
// widget is stopped by the event filter and handed to postKey for the window; when the window
// procedure later gets the key message, forwardKey builds a fresh Qt event for the widget. This
// flag is set while that event is delivered, so the filter lets it pass instead of sending it
// round again. The filter also reports focus changes and, before a paint, takes the parent's
// colours.
bool g_forwarding = false;

// Follows the focus proxies to the last widget, the one that really takes the keys.
QWidget* focusTarget(QWidget* inner) {
  QWidget* t = inner;
  while (t && t->focusProxy()) t = t->focusProxy();
  return t;
}

// Asks the parent for colours through a DC made only for the question: whatever text colour the
// handler sets on it, and the brush it returns, are copied into the widget's palette.
void applyCtlColor(Window* w, int kind) {
  HWND parent = GetParent(w->hwnd);
  if (!parent) return;
  HDC hdc = gdi::createMeasureDC(w->size(), w);
  if (!hdc) return;
  if (HFONT f = w->font) SelectObject(hdc, f);
  auto brush = reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(hdc),
                                                    MAKELPARAM(WORD_OF(w->hwnd), WORD(kind))));
  QColor text = gdi::textColorOf(hdc);
  // Without a brush the colour stays invalid, and set() below leaves the background roles alone.
  QColor base = brush ? gdi::brushColorOf(brush) : QColor();
  gdi::releaseDC(hdc);
  // Tested after SendMessage, because the parent's handler can run code that removes the widget.
  if (!w->inner) return;
  QPalette p = w->inner->palette();
  bool changed = false;
  auto set = [&](QPalette::ColorRole role, const QColor& c) {
    if (c.isValid() && p.color(QPalette::Active, role) != c) {
      p.setColor(role, c);
      changed = true;
    }
  };
  set(QPalette::Text, text);
  set(QPalette::WindowText, text);
  set(QPalette::Base, base);
  set(QPalette::Window, base);
  // Setting a palette makes Qt repaint, and this runs from a paint event, so an unconditional call
  // would repaint without end.
  if (changed) w->inner->setPalette(p);
}

class InnerFilter : public QObject {
 public:
  // The window is the filter's QObject parent, so the filter is deleted with it.
  InnerFilter(Window* w, int kind) : QObject(w), w_(w), kind_(kind) {}

  bool eventFilter(QObject* obj, QEvent* e) override {
    if (w_->dead()) return false;
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        // Keys sent by sendKeyEvent go on to the widget; others are posted and swallowed here.
        if (g_forwarding) return false;
        postKey(w_->hwnd, *static_cast<QKeyEvent*>(e), e->type() == QEvent::KeyRelease);
        return true;
      case QEvent::FocusIn:
        focusArrived(w_);
        break;
      case QEvent::FocusOut:
        focusLeft(w_);
        break;
      case QEvent::Paint:
        // A negative kind means no colour query. Extra widgets share the filter but do not trigger
        // one.
        if (kind_ >= 0 && obj == w_->inner.data()) applyCtlColor(w_, kind_);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  Window* w_;
  int kind_;
};

void sendKeyEvent(Window* w, QEvent::Type type, int key, const QString& text, Qt::KeyboardModifiers mods) {
  QWidget* target = focusTarget(w->inner);
  if (!target) return;
  QKeyEvent e(type, key, mods, 0, 0, 0, text, false, 1, keyboardDevice());
  // sendEvent returns only after delivery, so the flag covers this event and no later one.
  g_forwarding = true;
  QApplication::sendEvent(target, &e);
  g_forwarding = false;
}

}  // namespace

bool forwardingKey() { return g_forwarding; }

void attachInner(Window* w, QWidget* inner, std::initializer_list<QWidget*> more, int ctlColorKind) {
  w->inner = inner;
  inner->setGeometry(QRect(QPoint(), w->size()));
  w->setFocusProxy(inner);
  auto* filter = new InnerFilter(w, ctlColorKind);
  inner->installEventFilter(filter);
  // Callers may pass null entries, as a list-only combo box does for its missing line edit.
  for (QWidget* m : more) {
    if (m) m->installEventFilter(filter);
  }
  inner->show();
}

// True means the message is used up, even if nothing was sent to the widget; on false controlKey
// falls back to DefWindowProc.
bool forwardKey(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!w->inner) return false;
  switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP: {
      int key = qtKeyOf(static_cast<UINT>(wParam));
      if (key == 0) return true;
      // Text arrives as WM_CHAR; keys with Ctrl carry theirs for the widget's own shortcuts.
      Qt::KeyboardModifiers mods = currentModifiers();
      QString text;
      if ((mods & Qt::ControlModifier) && wParam >= 'A' && wParam <= 'Z')
        text = QChar(char(wParam - 'A' + 1));
      sendKeyEvent(w, msg == WM_KEYDOWN ? QEvent::KeyPress : QEvent::KeyRelease, key, text, mods);
      return true;
    }
    case WM_CHAR: {
      auto c = static_cast<unsigned char>(wParam);
      // Control characters such as backspace are dropped, since those keys travel as WM_KEYDOWN.
      if (c < 0x20) return true;
      typeChar(w, static_cast<char>(c));
      return true;
    }
    default:
      return false;
  }
}

LRESULT setControlFont(Window* w, WPARAM wParam, LPARAM lParam) {
  w->font = reinterpret_cast<HFONT>(wParam);
  if (w->inner) w->inner->setFont(fontFor(w->font));
  if (lParam) InvalidateRect(w->hwnd, nullptr, TRUE);
  return 0;
}

namespace {
LRESULT controlKey(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  return forwardKey(w, msg, wParam, lParam) ? 0 : DefWindowProc(w->hwnd, msg, wParam, lParam);
}
}  // namespace

LRESULT controlDefault(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFONT:
      return setControlFont(w, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      return controlKey(w, msg, wParam, lParam);
    default:
      return DefWindowProc(w->hwnd, msg, wParam, lParam);
  }
}

// The key code is unknown on purpose: the widget acts on the text alone.
void typeChar(Window* w, char c) {
  QString text = host::fromAnsi(std::string_view(&c, 1));
  sendKeyEvent(w, QEvent::KeyPress, Qt::Key_unknown, text, Qt::NoModifier);
  sendKeyEvent(w, QEvent::KeyRelease, Qt::Key_unknown, text, Qt::NoModifier);
}

void notifyParent(Window* w, UINT code) {
  HWND parent = GetParent(w->hwnd);
  if (parent)
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(w->id), MAKELPARAM(WORD_OF(w->hwnd), WORD(code)));
}

// Needs w->control to be set. The earlier value is kept, so the end of a nested scope leaves the
// outer one quiet.
QuietScope::QuietScope(Window* w) : data_(w->control.get()), was_(std::exchange(data_->quiet, true)) {}

QuietScope::~QuietScope() { data_->quiet = was_; }

bool userChanged(const Window* w) { return !w->dead() && !w->control->quiet; }

QFont fontFor(HFONT font) { return gdi::qfontOf(font); }

}  // namespace user
