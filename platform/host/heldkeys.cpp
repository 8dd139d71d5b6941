// A key pressed in one window and held (or left down, as a synthetic press without its release
// leaves it) repeats into whatever window takes the keyboard next: a message box would be
// answered by the repeats of the Return that dismissed the one before, and every box after it,
// and a menu would close as it opens. Repeats belong to the window that saw the key go down; any
// other window does not get them. Releases always pass, so the layer's key state (GetKeyState)
// never keeps a key down.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <map>
#include <utility>

#include "host/heldkeys_p.h"

namespace host {
namespace {

// Which presses the X server made as repeats of a held key. The server repeats a key as a
// release and a press of the same time, one right after the other (or, for a client that asked
// for detectable repeats, as a press of a key already down); it never marks a sent event
// (XSendEvent) as its own. Qt sees a repeat only when the press is already queued behind the
// release, which a busy program's may not be; sent events that reuse a time are no repeats at all.
// So each press is judged from the connection's own stream of key events, before Qt turns it into
// an event.
class ServerRepeats : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const bool sent = event->response_type & 0x80;
    const int kind = event->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    const Seen now{kind, key->detail, key->time, sent};
    if (kind == XCB_KEY_PRESS && isServerRepeat(now)) remember({key->detail, key->time});
    last_ = now;
    return false;
  }

  // True when the press of this key at this time was made by the server as a repeat.
  bool isRepeat(quint32 keycode, quint64 time) const {
    for (const auto& r : repeats_)
      if (r.first == keycode && r.second == time) return true;
    return false;
  }

 private:
  struct Seen {
    int kind = 0;
    quint32 keycode = 0;
    quint32 time = 0;
    bool sent = true;
  };

  bool isServerRepeat(const Seen& press) const {
    if (press.sent || last_.sent || last_.keycode != press.keycode) return false;
    if (last_.kind == XCB_KEY_RELEASE) return last_.time == press.time;
    return last_.kind == XCB_KEY_PRESS;  // detectable repeats: pressed again while down
  }

  // Qt may deliver a key's event a little after the connection has read it; the last few
  // repeats are all that can still be waiting.
  void remember(std::pair<quint32, quint64> repeat) {
    repeats_.push_back(repeat);
    if (repeats_.size() > 64) repeats_.pop_front();
  }

  Seen last_;
  std::deque<std::pair<quint32, quint64>> repeats_;
};

class HeldKeyFilter : public QObject {
 public:
  HeldKeyFilter(QObject* parent, const ServerRepeats* server) : QObject(parent), server_(server) {}

 protected:
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const QObject* window = topLevelOf(target);
    if (!window) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const quint32 key = k->nativeScanCode() ? k->nativeScanCode() : static_cast<quint32>(k->key());
    if (!isRepeat(*k)) {
      pressedIn_[key] = window;
      return false;
    }
    auto it = pressedIn_.find(key);
    return it == pressedIn_.end() || it->second != window;  // a repeat from elsewhere: dropped
  }

  // On X11 the server's own stream says which presses are repeats; elsewhere (Wayland, where the
  // client makes the repeats itself, and the layer's own events) Qt's mark is exact.
  bool isRepeat(const QKeyEvent& k) const {
    if (server_) return k.nativeScanCode() && server_->isRepeat(k.nativeScanCode(), k.timestamp());
    return k.isAutoRepeat();
  }

 private:
  static const QObject* topLevelOf(QObject* target) {
    if (auto* w = qobject_cast<QWindow*>(target)) {
      while (w->parent()) w = w->parent();
      return w;
    }
    if (auto* widget = qobject_cast<QWidget*>(target)) {
      QWidget* top = widget->window();
      return top->windowHandle() ? static_cast<const QObject*>(top->windowHandle()) : top;
    }
    return nullptr;
  }

  const ServerRepeats* server_;
  // The window of each key's last press that was not a repeat. NOTE: the windows are compared,
  // never used: one that is gone only makes its keys' repeats go nowhere.
  std::map<quint32, const QObject*> pressedIn_;
};

}  // namespace

void filterHeldKeys() {
  static QCoreApplication* filtered = nullptr;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app == filtered) return;
  filtered = app;
  ServerRepeats* server = nullptr;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    static ServerRepeats repeats;  // outlives every application: filters cannot be removed late
    server = &repeats;
    app->installNativeEventFilter(server);
  }
  app->installEventFilter(new HeldKeyFilter(app, server));  // the application owns it
}

}  // namespace host
