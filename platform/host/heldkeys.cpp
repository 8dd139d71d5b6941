// A key pressed in one window and held (or left down, as a synthetic press without its release
// leaves it) repeats into whatever window takes the keyboard next: a message box would be
// answered by the repeats of the Return that dismissed the one before, and every box after it,
// and a menu would close as it opens. Repeats belong to the window that saw the key go down; any
// other window does not get them. The final release always passes, so the layer's key state
// (GetKeyState) never keeps a key down.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <map>

#include "host/heldkeys_p.h"

namespace host {
namespace {

class HeldKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    const QObject* window = topLevelOf(target);
    if (!window) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const quint32 key = k->nativeScanCode() ? k->nativeScanCode() : static_cast<quint32>(k->key());
    if (!isRepeat(*k, key)) {
      if (e->type() == QEvent::KeyPress)
        pressedIn_[key] = window;
      else if (pressedIn_.count(key) && pressedIn_[key] == window)
        pressedIn_.erase(key);
      return false;
    }
    auto it = pressedIn_.find(key);
    return it == pressedIn_.end() || it->second != window;  // a repeat from elsewhere: dropped
  }

  // The X server repeats a held key as a release and a press of the same time. Qt marks them
  // only when it finds the press already queued behind the release, which a busy program may
  // not; the time tells them apart still. The layer's own events carry no time.
  bool isRepeat(const QKeyEvent& k, quint32 key) {
    if (k.isAutoRepeat()) return true;
    if (k.type() == QEvent::KeyRelease) {
      if (k.timestamp() != 0) releasedAt_[key] = k.timestamp();
      return false;
    }
    auto it = releasedAt_.find(key);
    return k.timestamp() != 0 && it != releasedAt_.end() && it->second == k.timestamp();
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

  // NOTE: the windows are compared, never used: one that is gone only makes its keys' repeats
  // go nowhere.
  std::map<quint32, const QObject*> pressedIn_;
  std::map<quint32, quint64> releasedAt_;  // the time of each key's last release
};

}  // namespace

void filterHeldKeys() {
  static QCoreApplication* filtered = nullptr;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app == filtered) return;
  filtered = app;
  app->installEventFilter(new HeldKeyFilter(app));  // the application owns it
}

}  // namespace host
