// Timers: a Qt timer per (window, ID); a tick marks the timer due, and the queue hands out one
// WM_TIMER per due timer once it holds nothing else.
#include <QObject>
#include <QTimerEvent>
#include <map>
#include <vector>

#include "host/application.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/message_p.h"
#include "user/timer_p.h"
#include "user/window_p.h"

namespace user {
namespace {

// Runs window and thread timers on top of Qt's. SetTimer starts a Qt timer and files a Timer under
// its Qt id; timerEvent marks the entry due and wakes the queue, which calls takeTimerMessage to
// build the WM_TIMER. Because the pending tick lives in the entry, killing or replacing a timer
// also drops a tick not yet delivered.
struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  TIMERPROC proc = nullptr;
  int qtId = 0;
  bool due = false;
  DWORD dueSince = 0;
};

class TimerHost : public QObject {
 public:
  std::map<int, Timer> timers;  // by Qt timer id
  UINT_PTR nextThreadId = 0x7F00;

  Timer* find(HWND hwnd, UINT_PTR id) {
    for (auto& [qt, t] : timers) {
      if (t.hwnd == hwnd && t.id == id) return &t;
    }
    return nullptr;
  }

 protected:
  void timerEvent(QTimerEvent* e) override {
    auto it = timers.find(e->timerId());
    // Ticks that come while one is still pending are merged into it, so a slow program does not
    // pile up WM_TIMER messages.
    if (it == timers.end() || it->second.due) return;
    it->second.due = true;
    it->second.dueSince = tickCount();
    kickQueue();
  }
};

TimerHost& host() {
  static TimerHost* h = [] {
    host::ensureApplication();
    return new TimerHost;
  }();
  return *h;
}

}  // namespace

void killWindowTimers(HWND hwnd) {
  auto& h = host();
  for (auto it = h.timers.begin(); it != h.timers.end();) {
    if (it->second.hwnd == hwnd) {
      h.killTimer(it->first);
      // erase hands back the next iterator, so the loop goes on without touching the removed
      // entry.
      it = h.timers.erase(it);
    } else {
      ++it;
    }
  }
}

bool takeTimerMessage(HWND filter, MSG* msg, bool remove) {
  auto& h = host();
  Timer* best = nullptr;
  for (auto& [qt, t] : h.timers) {
    if (!t.due) continue;
    if (filter && t.hwnd != filter && !IsChild(filter, t.hwnd)) continue;
    // The timer waiting longest goes first, so a fast timer cannot starve a slow one: due since
    // 500 beats due since 700.
    if (!best || t.dueSince < best->dueSince) best = &t;
  }
  if (!best) return false;
  *msg = MSG{};
  msg->hwnd = best->hwnd;
  msg->message = WM_TIMER;
  msg->wParam = best->id;
  msg->lParam = reinterpret_cast<LPARAM>(best->proc);
  msg->time = tickCount();
  // A mere peek leaves the timer due, so the next call finds it again.
  if (remove) best->due = false;
  return true;
}

}  // namespace user

UINT_PTR SetTimer(HWND hwnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  return user::guarded<UINT_PTR>(0, [&]() -> UINT_PTR {
    if (hwnd && !user::windowOf(hwnd)) return 0;
    auto& h = user::host();
    // Without a window the caller's ID is ignored and a fresh one is handed out, starting at
    // 0x7F00.
    UINT_PTR id = hwnd ? nIDEvent : h.nextThreadId++;
    if (user::Timer* old = h.find(hwnd, id)) {
      h.killTimer(old->qtId);
      h.timers.erase(old->qtId);
    }
    // An interval of 0 becomes 1 ms, since a zero Qt timer would fire on every pass of the event
    // loop. If the start fails, the timer replaced above is already gone.
    int qt = h.startTimer(std::max<UINT>(uElapse, 1));
    if (qt == 0) return 0;
    h.timers[qt] = user::Timer{hwnd, id, lpTimerFunc, qt, false, 0};
    return hwnd && id == 0 ? 1 : id;
  });
}

BOOL KillTimer(HWND hwnd, UINT_PTR idEvent) {
  auto& h = user::host();
  user::Timer* t = h.find(hwnd, idEvent);
  if (!t) return FALSE;
  h.killTimer(t->qtId);
  h.timers.erase(t->qtId);
  return TRUE;
}
