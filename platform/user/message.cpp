// The message queue: sending, posting, the GetMessage loop over Qt's events, keyboard
// translation and the key state. Input from Qt events is queued as messages so that the
// programs' loops (accelerators, dialog keys) see it as they expect.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <array>
#include <deque>
#include <map>

#include "host/application.h"
#include "host/text_p.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/keymap_p.h"
#include "user/message_p.h"
#include "user/syncwait_p.h"
#include "user/timer_p.h"
#include "user/window_p.h"

namespace user {
namespace {

// A message waiting for the program. Entries from postInput carry the modifiers held at that
// moment and set input, so that taking them updates the key state; posted and translated messages
// leave it alone.
struct Queued {
  MSG msg;
  Qt::KeyboardModifiers modifiers;
  bool input = false;
};

struct Queue {
  std::deque<Queued> posted;
  std::deque<Queued> input;
  bool quit = false;
  int quitCode = 0;
  // The message last removed, which GetMessagePos and GetMessageTime report; peeking without
  // removal and WM_QUIT leave it as it was.
  MSG last;
  DWORD lastTime = 0;
  // Characters of queued and recent key presses, by their message time (unique per message).
  std::map<DWORD, QString> keyText;
  std::array<BYTE, 256> keyState{};
  QPoint cursor;
  // Loop levels of the GetMessage / PeekMessage calls that are running Qt's events.
  std::vector<int> waiting;
  // True while a kick event is on its way, so a burst of posts costs one Qt event.
  bool kickPending = false;
  int draining = 0;
};

Queue& queue() {
  static Queue q;
  return q;
}

// Returns strictly increasing times, because keyText finds a key press by its time alone. Three
// messages queued at tick 500 get 500, 501 and 502 if lastTime was 499, so times can run ahead of
// tickCount.
DWORD nextTime() {
  auto& q = queue();
  DWORD t = std::max<DWORD>(tickCount(), q.lastTime + 1);
  q.lastTime = t;
  return t;
}

// A window filter also admits messages of that window's children.
bool matches(const MSG& m, HWND hwnd, UINT min, UINT max) {
  if (hwnd && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
  if (min == 0 && max == 0) return true;
  return m.message >= min && m.message <= max;
}

// Runs when an input message is removed, not when it arrives, so GetKeyState agrees with the
// message the program is handling.
void noteKeyState(const Queued& e) {
  auto& ks = queue().keyState;
  auto set = [&](UINT vk, bool down) {
    if (vk > 255) return;
    // The toggle bit flips only when the key goes from up to down, so auto-repeat does not disturb
    // it. From 0x00, a press gives 0x81, a repeat keeps 0x81, a release gives 0x01 and the next
    // press gives 0x80.
    if (down && !(ks[vk] & 0x80)) ks[vk] ^= 0x01;
    ks[vk] = static_cast<BYTE>((ks[vk] & 0x01) | (down ? 0x80 : 0));
  };
  set(VK_SHIFT, e.modifiers & Qt::ShiftModifier);
  set(VK_CONTROL, e.modifiers & Qt::ControlModifier);
  set(VK_MENU, e.modifiers & Qt::AltModifier);
  // The message's own key is applied after the modifiers, so it has the last word when a modifier
  // key itself goes down or up.
  UINT m = e.msg.message;
  if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) set(static_cast<UINT>(e.msg.wParam), true);
  if (m == WM_KEYUP || m == WM_SYSKEYUP) set(static_cast<UINT>(e.msg.wParam), false);
}

// Takes the oldest message that passes the filter, skipping but keeping the others. Without
// remove, the queue, the key state and the last message stay unchanged.
bool takeFrom(std::deque<Queued>& from, MSG* out, HWND hwnd, UINT min, UINT max, bool remove) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (!matches(it->msg, hwnd, min, max)) continue;
    *out = it->msg;
    if (remove) {
      if (it->input) noteKeyState(*it);
      queue().last = it->msg;
      from.erase(it);
    }
    return true;
  }
  return false;
}

bool takeQueued(MSG* out, HWND hwnd, UINT min, UINT max, bool remove) {
  auto& q = queue();
  return takeFrom(q.posted, out, hwnd, min, max, remove) || takeFrom(q.input, out, hwnd, min, max, remove);
}

// Quitting is a flag rather than a queue entry, which lets takeAny offer it only after the queued
// messages have been tried. The window filter plays no part, but the message range does.
bool takeQuit(MSG* out, UINT min, UINT max, bool remove) {
  auto& q = queue();
  if (!q.quit || (!(min == 0 && max == 0) && !(WM_QUIT >= min && WM_QUIT <= max))) return false;
  *out = MSG{};
  out->message = WM_QUIT;
  out->wParam = static_cast<WPARAM>(q.quitCode);
  out->time = nextTime();
  if (remove) q.quit = false;
  return true;
}

// The order of the tests is the priority: posted, input, quit, timer. A pending quit that passes
// the filter therefore holds back timers.
bool takeAny(MSG* out, HWND hwnd, UINT min, UINT max, bool remove) {
  if (takeQueued(out, hwnd, min, max, remove) || takeQuit(out, min, max, remove)) return true;
  bool timerWanted = (min == 0 && max == 0) || (WM_TIMER >= min && WM_TIMER <= max);
  if (timerWanted && takeTimerMessage(hwnd, out, remove)) {
    if (remove) queue().last = *out;
    return true;
  }
  return false;
}

// Runs Qt's events as part of a GetMessage / PeekMessage, so queued messages wait for it.
void runHostEvents(bool wait) {
  auto& q = queue();
  // The level tells a kick handled directly by this processEvents from one handled in a nested
  // loop. If the program waits at level 1 and a dialog starts its own loop at level 2, the levels
  // differ and Pump delivers the messages itself.
  q.waiting.push_back(QThread::currentThread()->loopLevel());
  QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
  q.waiting.pop_back();
}

// Delivers queued messages when no message loop of the program is waiting at this level: while
// a Qt dialog runs its own loop, say, or in a program (a test) that only runs Qt's events.
void drainDirect() {
  auto& q = queue();
  // A dispatched message can start another Qt loop whose kick leads back here, so the nesting is
  // bounded. Whatever is left stays queued for the outer calls, whose loops go on when they regain
  // control.
  if (q.draining > 8) return;
  ++q.draining;
  MSG m;
  while (takeQueued(&m, nullptr, 0, 0, true) || takeTimerMessage(nullptr, &m, true)) {
    // Translating before dispatching puts the characters at the front of the posted queue, so they
    // are the next messages taken.
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  --q.draining;
}

class Pump : public QObject {
 public:
  static constexpr QEvent::Type kKick = static_cast<QEvent::Type>(QEvent::User + 0x501);

 protected:
  void customEvent(QEvent* e) override {
    if (e->type() != kKick) return;
    auto& q = queue();
    // Cleared before anything is delivered, so that messages queued by the handlers can kick
    // again.
    q.kickPending = false;
    if (!q.waiting.empty() && q.waiting.back() == QThread::currentThread()->loopLevel()) return;
    // The program's messages wait for the end of a synchronous wait, which kicks the queue again.
    if (inSynchronousWait()) return;
    drainDirect();
  }
};

Pump* pump() {
  static Pump* p = [] {
    host::ensureApplication();
    return new Pump;
  }();
  return p;
}

}  // namespace

// Also delivers what the handlers queue meanwhile, until nothing is left. It runs no Qt events
// itself and leaves a pending quit for the program's own loop.
bool deliverQueued() {
  MSG m;
  bool any = false;
  while (takeQueued(&m, nullptr, 0, 0, true) || takeTimerMessage(nullptr, &m, true)) {
    any = true;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  return any;
}

void kickQueue() {
  auto& q = queue();
  if (q.kickPending) return;
  q.kickPending = true;
  QCoreApplication::postEvent(pump(), new QEvent(Pump::kKick));
}

DWORD tickCount() {
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return static_cast<DWORD>(timer.elapsed());
}

void postInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const QString& text,
               Qt::KeyboardModifiers modifiers) {
  if (!hwnd) return;
  auto& q = queue();
  Queued e;
  e.msg.hwnd = hwnd;
  e.msg.message = msg;
  e.msg.wParam = wParam;
  e.msg.lParam = lParam;
  e.msg.time = nextTime();
  e.msg.pt = POINT{q.cursor.x(), q.cursor.y()};
  e.modifiers = modifiers;
  e.input = true;
  // The text is kept aside until TranslateMessage asks for it. Presses that are never translated
  // would pile up, so beyond 256 entries the one with the lowest time goes.
  if (!text.isEmpty()) {
    q.keyText[e.msg.time] = text;
    while (q.keyText.size() > 256) q.keyText.erase(q.keyText.begin());
  }
  q.input.push_back(e);
  kickQueue();
}

void postKey(HWND hwnd, const QKeyEvent& e, bool release) {
  UINT vk = virtualKeyOf(e.key());
  QString text = release ? QString() : e.text();
  // A key without a virtual code still goes out with wParam 0 if it has text, since
  // TranslateMessage needs the key press to produce the characters.
  if (vk == 0 && text.isEmpty()) return;
  bool alt = e.modifiers() & Qt::AltModifier;
  UINT msg =
      (alt || vk == VK_F10) ? (release ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (release ? WM_KEYUP : WM_KEYDOWN);
  // The repeat count is 1 even for auto-repeat, where each repeat is its own message. Scan code
  // 0x1E pressed with Alt gives 0x201E0001; released without Alt it gives 0xC01E0001, as a release
  // sets both bit 30 and bit 31.
  DWORD lp = 1u | (static_cast<DWORD>(e.nativeScanCode() & 0xFF) << 16);
  if (alt) lp |= 1u << 29;
  if (e.isAutoRepeat()) lp |= 1u << 30;
  if (release) lp |= 0xC0000000u;
  postInput(hwnd, msg, vk, static_cast<LPARAM>(lp), text, e.modifiers());
}

void postMouse(Window* w, UINT msg, const QMouseEvent& e) {
  if (!w || w->dead()) return;
  auto& q = queue();
  // Must precede postInput, which copies the cursor into the message's pt.
  q.cursor = e.globalPosition().toPoint();
  QPoint p = e.position().toPoint() - w->clientOrigin();
  WPARAM flags = 0;
  Qt::MouseButtons b = e.buttons();
  if (b & Qt::LeftButton) flags |= MK_LBUTTON;
  if (b & Qt::RightButton) flags |= MK_RBUTTON;
  if (b & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (e.modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (e.modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
  // The casts keep negative coordinates, left of or above the client area: -5 is packed as 0xFFFB,
  // and GET_X_LPARAM reads it back as -5.
  postInput(w->hwnd, msg, flags, MAKELPARAM(WORD(SHORT(p.x())), WORD(SHORT(p.y()))), {}, e.modifiers());
}

// Compares handles exactly, so messages of child windows stay. Purged input never reaches
// noteKeyState.
void purgeWindowMessages(HWND hwnd) {
  auto& q = queue();
  auto drop = [&](std::deque<Queued>& d) {
    d.erase(std::remove_if(d.begin(), d.end(), [&](const Queued& e) { return e.msg.hwnd == hwnd; }), d.end());
  };
  drop(q.posted);
  drop(q.input);
}

Qt::KeyboardModifiers currentModifiers() {
  Qt::KeyboardModifiers m;
  if (GetKeyState(VK_SHIFT) < 0) m |= Qt::ShiftModifier;
  if (GetKeyState(VK_CONTROL) < 0) m |= Qt::ControlModifier;
  if (GetKeyState(VK_MENU) < 0) m |= Qt::AltModifier;
  return m;
}

void setCursorPosition(QPoint global) { queue().cursor = global; }

}  // namespace user

using user::Window;
using user::windowOf;

LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  Window* w = windowOf(hwnd);
  if (!w || !w->proc) return 0;
  return user::guarded<LRESULT>(0, [&] { return w->proc(hwnd, uMsg, wParam, lParam); });
}

// A NULL window is accepted, but a handle that names no window is refused before anything is
// queued.
BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return user::guarded<BOOL>(FALSE, [&] {
    if (hwnd && !windowOf(hwnd)) return FALSE;
    auto& q = user::queue();
    user::Queued e;
    e.msg.hwnd = hwnd;
    e.msg.message = uMsg;
    e.msg.wParam = wParam;
    e.msg.lParam = lParam;
    e.msg.time = user::nextTime();
    e.msg.pt = POINT{q.cursor.x(), q.cursor.y()};
    q.posted.push_back(e);
    user::kickQueue();
    return TRUE;
  });
}

// A later call before the quit is taken replaces the exit code.
void PostQuitMessage(int nExitCode) {
  auto& q = user::queue();
  q.quit = true;
  q.quitCode = nExitCode;
  user::kickQueue();
}

BOOL GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax) {
  return user::guarded<BOOL>(FALSE, [&] {
    if (!lpmsg) return FALSE;
    host::ensureApplication();
    for (;;) {
      if (user::takeQueued(lpmsg, hwnd, uMsgFilterMin, uMsgFilterMax, true)) return TRUE;
      // Paints and input that Qt has ready come before quitting and before timers.
      user::runHostEvents(false);
      if (user::takeAny(lpmsg, hwnd, uMsgFilterMin, uMsgFilterMax, true)) {
        return lpmsg->message == WM_QUIT ? FALSE : TRUE;
      }
      // Blocks until Qt has handled something; a kick from kickQueue ends the wait too. The event
      // may have brought no matching message, hence the loop.
      user::runHostEvents(true);
    }
  });
}

BOOL PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax, UINT fuRemove) {
  return user::guarded<BOOL>(FALSE, [&] {
    if (!lpmsg) return FALSE;
    host::ensureApplication();
    // PM_REMOVE is the only flag looked at; PM_NOYIELD changes nothing here.
    bool remove = (fuRemove & PM_REMOVE) != 0;
    if (user::takeQueued(lpmsg, hwnd, uMsgFilterMin, uMsgFilterMax, remove)) return TRUE;
    user::runHostEvents(false);
    return user::takeAny(lpmsg, hwnd, uMsgFilterMin, uMsgFilterMax, remove) ? TRUE : FALSE;
  });
}

// Returns after one round of Qt events, so a caller may find no message waiting and must check
// again.
void WaitMessage() {
  user::guarded<int>(0, [] {
    MSG m;
    if (user::takeAny(&m, nullptr, 0, 0, false)) return 0;
    user::runHostEvents(true);
    return 0;
  });
}

BOOL TranslateMessage(const MSG* lpmsg) {
  if (!lpmsg || (lpmsg->message != WM_KEYDOWN && lpmsg->message != WM_SYSKEYDOWN)) return FALSE;
  auto& q = user::queue();
  auto it = q.keyText.find(lpmsg->time);
  if (it == q.keyText.end()) return FALSE;
  std::string chars = host::toAnsi(it->second);
  // The text is used up here, so translating the same key press twice yields its characters once.
  q.keyText.erase(it);
  UINT charMsg = lpmsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // Characters go to the front, in order, so they come before any later input.
  for (auto c = chars.rbegin(); c != chars.rend(); ++c) {
    user::Queued e;
    e.msg = *lpmsg;
    e.msg.message = charMsg;
    // Through unsigned char, a character such as 0xE9 stays 0xE9 instead of being sign-extended
    // where char is signed.
    e.msg.wParam = static_cast<unsigned char>(*c);
    q.posted.push_front(e);
  }
  if (!chars.empty()) user::kickQueue();
  return chars.empty() ? FALSE : TRUE;
}

LRESULT DispatchMessage(const MSG* lpmsg) {
  if (!lpmsg) return 0;
  // A timer with a callback is handled before the window check, so it works without a window.
  if (lpmsg->message == WM_TIMER && lpmsg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(lpmsg->lParam);
    return user::guarded<LRESULT>(0, [&] {
      proc(lpmsg->hwnd, WM_TIMER, lpmsg->wParam, user::tickCount());
      return LRESULT{0};
    });
  }
  if (!lpmsg->hwnd) return 0;
  return SendMessage(lpmsg->hwnd, lpmsg->message, lpmsg->wParam, lpmsg->lParam);
}

DWORD GetMessagePos() {
  const MSG& m = user::queue().last;
  return MAKELONG(WORD(SHORT(m.pt.x)), WORD(SHORT(m.pt.y)));
}

LONG GetMessageTime() { return static_cast<LONG>(user::queue().last.time); }

SHORT GetKeyState(int vkey) {
  if (vkey < 0 || vkey > 255) return 0;
  BYTE s = user::queue().keyState[static_cast<std::size_t>(vkey)];
  // The down bit moves to the sign bit, so callers such as currentModifiers can test for a
  // negative result: 0x81 becomes 0x8001.
  return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
}

BOOL GetCursorPos(LPPOINT lppt) {
  if (!lppt) return FALSE;
  QPoint p = user::queue().cursor;
  // The point (0, 0) counts as no recorded position, and Qt is asked instead.
  if (p.isNull()) p = QCursor::pos();
  *lppt = POINT{p.x(), p.y()};
  return TRUE;
}
