// Automation for tests: modal dialog handlers, driving controls, keyboard and mouse input as
// the window system would deliver it, window pictures.
#include "user/automation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QUrl>
#include <QWindow>
#include <utility>

#include "host/guarded.h"
#include "host/text_p.h"
#include "user/class_p.h"
#include "user/dialog_p.h"
#include "user/dialoghook_p.h"
#include "user/handles_p.h"
#include "user/input_p.h"
#include "user/keymap_p.h"
#include "user/message_p.h"
#include "user/user_p.h"

namespace user::automation {
namespace {

// Holds the installed handler, built empty on first use. setDialogHandler writes it and the modal
// dialog hook reads it afresh for every dialog.
DialogHandler& dialogSlot() {
  static DialogHandler handler;
  return handler;
}

// Keys go to the focus window only when it is `window` or lies inside it; a focus elsewhere is
// ignored and `window` itself gets them. The result is the widget that would take real keys: the
// inner control if there is one, then the end of its focus proxy chain. Null when the handle has
// no Window.
QWidget* keyTarget(HWND window) {
  HWND focus = GetFocus();
  HWND target = (focus && (focus == window || IsChild(window, focus))) ? focus : window;
  Window* w = windowOf(target);
  if (!w) return nullptr;
  QWidget* t = w->inner ? w->inner.data() : w;
  while (t->focusProxy()) t = t->focusProxy();
  return t;
}

Qt::KeyboardModifiers modifiersOf(UINT keys) {
  Qt::KeyboardModifiers m;
  if (keys & MK_SHIFT) m |= Qt::ShiftModifier;
  if (keys & MK_CONTROL) m |= Qt::ControlModifier;
  if (keys & KEY_ALT) m |= Qt::AltModifier;
  return m;
}

QString textFor(UINT vk, Qt::KeyboardModifiers m) {
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives its control character, whatever Shift says: 'C' - 'A' + 1 is 3.
    if (m & Qt::ControlModifier) return QString(QChar(char(vk - 'A' + 1)));
    return QString(QChar((m & Qt::ShiftModifier) ? char(vk) : char(vk - 'A' + 'a')));
  }
  // Shift does not change a digit's text, so Shift with '1' still carries "1".
  if (vk >= '0' && vk <= '9') return QString(QChar(char(vk)));
  switch (vk) {
    case VK_SPACE:
      return QStringLiteral(" ");
    case VK_RETURN:
      return QStringLiteral("\r");
    case VK_ESCAPE:
      return QStringLiteral("\x1b");
    case VK_TAB:
      return QStringLiteral("\t");
    case VK_BACK:
      return QStringLiteral("\b");
    default:
      // Other keys, such as the arrows, carry no text and are known by their key code alone.
      return {};
  }
}

void sendKeyEvents(QWidget* target, int key, Qt::KeyboardModifiers m, const QString& text) {
  if (!target) return;
  // The three zeros are the native scan code, virtual key and modifiers; the event is a single
  // press, not an auto-repeat.
  QKeyEvent down(QEvent::KeyPress, key, m, 0, 0, 0, text, false, 1, keyboardDevice());
  QApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, key, m, 0, 0, 0, text, false, 1, keyboardDevice());
  if (QWidget* again = target) QApplication::sendEvent(again, &up);
}

Qt::MouseButton qtButton(UINT button) {
  // Yields exactly one button: right wins over middle, and anything else, 0 included, counts as
  // left.
  if (button & MK_RBUTTON) return Qt::RightButton;
  if (button & MK_MBUTTON) return Qt::MiddleButton;
  return Qt::LeftButton;
}

Qt::MouseButtons qtButtons(UINT buttons) {
  Qt::MouseButtons b;
  if (buttons & MK_LBUTTON) b |= Qt::LeftButton;
  if (buttons & MK_RBUTTON) b |= Qt::RightButton;
  if (buttons & MK_MBUTTON) b |= Qt::MiddleButton;
  return b;
}

Window* control(HWND dialog, int id) { return windowOf(GetDlgItem(dialog, id)); }

// `held` is the button state after each event, so a press includes the left button and a release
// does not. A double click is press, release, double click, release: the second press is replaced
// by the double click event, as Qt delivers it.
void clickAt(QWidget* target, QPoint pos, Qt::KeyboardModifiers m, bool twice) {
  QPointF p(pos);
  QPointF g = target->mapToGlobal(p);
  auto send = [&](QEvent::Type t, Qt::MouseButtons held) {
    QMouseEvent e(t, p, p, g, Qt::LeftButton, held, m, mouseDevice());
    QApplication::sendEvent(target, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  if (twice) {
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
  }
}

}  // namespace

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler) {
  return setMessageBoxAnswerer(std::move(handler));
}

DialogHandler setDialogHandler(DialogHandler handler) {
  DialogHandler previous = std::exchange(dialogSlot(), std::move(handler));
  // The slot is tested, not `handler`, which has been moved from by now.
  if (dialogSlot()) {
    setModalDialogHook([](HWND dlg) {
      // Runs a copy, so a handler that installs another one or removes itself does not destroy the
      // function being executed.
      DialogHandler h = dialogSlot();
      if (!h) return;
      host::guarded(lcUser, [&] { h(dlg); });
    });
  } else {
    setModalDialogHook(nullptr);
  }
  return previous;
}

int dialogTemplateId(HWND dialog) {
  Window* w = windowOf(dialog);
  return w && w->dialog ? w->dialog->templateId : -1;
}

bool setControlText(HWND dialog, int id, const std::string& text) {
  Window* c = control(dialog, id);
  // Checked before the focus moves, so a refused call leaves the dialog as it was.
  if (!c || (c->cls->kind != ClassKind::edit && c->cls->kind != ClassKind::combobox)) return false;
  SetFocus(c->hwnd);
  if (c->cls->kind == ClassKind::combobox) {
    // The low word is the start, 0, and the high word the end, 0xFFFF or -1, which selects the
    // whole text.
    SendMessage(c->hwnd, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
  } else {
    SendMessage(c->hwnd, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  }
  // Clearing the selection is the Delete key; then the characters.
  SendMessage(c->hwnd, WM_KEYDOWN, VK_DELETE, 1);
  // A key release as Windows encodes it: repeat count 1, with bit 30 (key was down) and bit 31
  // (going up) set.
  SendMessage(c->hwnd, WM_KEYUP, VK_DELETE, static_cast<LPARAM>(0xC0000001u));
  // The cast keeps bytes from 0x80 up from being sign-extended: 0xE9 arrives as 0xE9, not as a
  // negative value. With an empty text the loop sends nothing and the control stays cleared.
  for (char ch : text) SendMessage(c->hwnd, WM_CHAR, static_cast<unsigned char>(ch), 1);
  return true;
}

bool selectListEntry(HWND dialog, int id, int index, bool add, bool twice) {
  Window* c = control(dialog, id);
  if (!c || !c->inner) return false;
  if (auto* list = qobject_cast<QListWidget*>(c->inner.data())) {
    QListWidgetItem* item = list->item(index);
    if (!item) return false;
    // Must come before the rectangle is taken: visualItemRect is in viewport coordinates, and an
    // entry scrolled out of view would put the click outside the viewport.
    list->scrollToItem(item);
    QRect r = list->visualItemRect(item);
    clickAt(list->viewport(), r.center(), add ? Qt::ControlModifier : Qt::NoModifier, twice);
    return true;
  }
  if (auto* combo = qobject_cast<QComboBox*>(c->inner.data())) {
    if (index < 0 || index >= combo->count()) return false;
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted here. `add` and `twice` have no effect on a combo box.
    emit combo->activated(index);
    return true;
  }
  return false;
}

bool pressButton(HWND dialog, int id) {
  Window* c = control(dialog, id);
  auto* b = c ? qobject_cast<QAbstractButton*>(c->inner.data()) : nullptr;
  // click() does nothing on a disabled button, so without this check the call would report a press
  // that never happened.
  if (!b || !IsWindowEnabled(c->hwnd)) return false;
  b->click();
  return true;
}

void sendKey(HWND window, UINT vk, UINT keys) {
  Qt::KeyboardModifiers m = modifiersOf(keys);
  int key = qtKeyOf(vk);
  // A virtual key without a Qt counterpart sends nothing.
  if (key == 0) return;
  sendKeyEvents(keyTarget(window), key, m, textFor(vk, m));
}

void typeText(HWND window, const std::string& text) {
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') {
      // Letter key codes are the upper-case characters: 'q' is sent as key 'Q' without Shift, and
      // textFor turns it back into "q".
      sendKey(window, u - 'a' + 'A');
    } else if (u >= 'A' && u <= 'Z') {
      sendKey(window, u, MK_SHIFT);
    } else if (u >= '0' && u <= '9') {
      sendKey(window, u);
    } else if (u == ' ') {
      sendKey(window, VK_SPACE);
    } else {
      // Any other byte is converted on its own and sent as text under an unknown key, so '!'
      // arrives without Shift.
      QString t = host::fromAnsi(std::string_view(&c, 1));
      sendKeyEvents(keyTarget(window), Qt::Key_unknown, Qt::NoModifier, t);
    }
  }
}

bool dropFiles(HWND window, const std::vector<std::string>& hostPaths, POINT client) {
  Window* w = windowOf(window);
  if (!w) return false;
  QMimeData mime;
  QList<QUrl> urls;
  for (const std::string& path : hostPaths) urls << QUrl::fromLocalFile(QString::fromStdString(path));
  mime.setUrls(urls);
  // Qt expects widget coordinates, so the client point is moved by the client area's origin.
  const QPoint at = QPoint(client.x, client.y) + w->clientOrigin();
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
  QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &enter);
  // A window that refuses the enter gets neither move nor drop. The final result is that of the
  // drop, so false can also mean that the drop itself was refused.
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  QDropEvent drop(QPointF(at), actions, &mime, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &drop);
  return drop.isAccepted();
}

void mouseDown(HWND window, POINT client, UINT button, UINT keys) {
  Qt::MouseButton b = qtButton(button);
  // Qt's state for a press includes the button just pressed; the release in mouseUp reports no
  // button held.
  sendMouseEvent(window, client, QEvent::MouseButtonPress, b, b, modifiersOf(keys));
}

void mouseUp(HWND window, POINT client, UINT button, UINT keys) {
  sendMouseEvent(window, client, QEvent::MouseButtonRelease, qtButton(button), Qt::NoButton,
                 modifiersOf(keys));
}

void mouseMove(HWND window, POINT client, UINT buttons, UINT keys) {
  // A move is caused by no button; those held during a drag go in the state, and 0 makes it a
  // plain hover.
  sendMouseEvent(window, client, QEvent::MouseMove, Qt::NoButton, qtButtons(buttons), modifiersOf(keys));
}

void click(HWND window, POINT client, UINT button, UINT keys) {
  mouseDown(window, client, button, keys);
  mouseUp(window, client, button, keys);
}

void doubleClick(HWND window, POINT client, UINT button, UINT keys) {
  synthesizeDoubleClick(window, client, qtButton(button), modifiersOf(keys));
}

// What the screen shows of the window, not a fresh rendering: painting is the program's.
bool captureWindow(HWND window, const std::string& path) {
  Window* w = windowOf(window);
  if (!w || !w->isVisible()) return false;
  QWidget* top = w->window();
  QScreen* screen = top->screen();
  if (!screen || !top->windowHandle()) return false;
  // The grab is made from the top-level window's native handle, so the window's place within it is
  // needed as an offset.
  QPoint at = w->mapTo(top, QPoint());
  QPixmap shot = screen->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height());
  return !shot.isNull() && shot.save(QString::fromLocal8Bit(path.c_str()));
}

void processMessages() {
  // Ends after three rounds in a row that deliver nothing. A delivery resets the count, since
  // handling a message may cause further events or messages.
  for (int idle = 0; idle < 3;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // processEvents alone can leave objects released with deleteLater waiting, so their deletion
    // is forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    idle = deliverQueued() ? 0 : idle + 1;
  }
}

void processDialogMessages(HWND dialog) {
  for (int idle = 0; idle < 3;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    MSG m;
    bool any = false;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      if (m.message == WM_QUIT) {
        // The quit message has been removed from the queue, so it is posted again for the
        // enclosing loops. Returning at once keeps this loop from fetching it again.
        PostQuitMessage(static_cast<int>(m.wParam));
        return;
      }
      // A message IsDialogMessage has handled must not be dispatched too, or it would take effect
      // twice.
      if (!IsDialogMessage(dialog, &m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
    }
    idle = any ? 0 : idle + 1;
  }
}

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> out;
  // The qualification is needed: a plain topLevelWindows() would call this function itself.
  for (Window* w : user::topLevelWindows()) out.push_back(w->hwnd);
  return out;
}

HWND findWindow(const std::string& caption) {
  for (Window* w : user::topLevelWindows()) {
    // The caption must match exactly, case included; the first match wins, and null is returned
    // when there is none.
    if (w->text == caption) return w->hwnd;
  }
  return nullptr;
}

}  // namespace user::automation
