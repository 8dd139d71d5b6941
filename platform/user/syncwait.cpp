// The synchronous wait's event loop, and the input it holds until the wait has ended.
#include <QApplication>
#include <QPointer>
#include <deque>
#include <memory>

#include "host/application.h"
#include "user/handles_p.h"
#include "user/message_p.h"
#include "user/syncwait_p.h"
#include "user/window_p.h"

namespace user {
namespace {

bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return true;
    default:
      return false;
  }
}

bool isKey(QEvent::Type type) { return type == QEvent::KeyPress || type == QEvent::KeyRelease; }

struct Held {
  QPointer<QObject> target;
  std::unique_ptr<QEvent> event;
};

// NOTE: a wait under a flood of pointer moves must not grow without end: input beyond this many
// events is dropped.
constexpr std::size_t kHeldLimit = 4096;
constexpr QEvent::Type kReplay = static_cast<QEvent::Type>(QEvent::User + 0x502);

// Takes the input the window system delivers while a wait runs, at the first object it reaches
// (the window, before any widget), and hands it on in order once no wait runs.
class InputHold : public QObject {
 public:
  int depth = 0;

  void begin() {
    if (depth++ == 0) {
      if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    }
  }
  void end() {
    if (--depth > 0) return;
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    // Later, from the event loop: the code that waited goes on first (a dialog takes the focus).
    if (!held_.empty()) QCoreApplication::postEvent(this, new QEvent(kReplay));
  }

 protected:
  bool eventFilter(QObject* target, QEvent* e) override {
    if (depth == 0 || !e->spontaneous() || !isInput(e->type())) return false;
    if (held_.size() < kHeldLimit) held_.push_back(Held{target, std::unique_ptr<QEvent>(e->clone())});
    return true;
  }

  void customEvent(QEvent* e) override {
    if (e->type() == kReplay) replay();
  }

 private:
  // Keys go to the window that has the focus now, as typed-ahead keys do; the rest to the
  // window they were aimed at. Input that starts another wait leaves what follows it to the end
  // of that one.
  void replay() {
    while (depth == 0 && !held_.empty()) {
      Held h = std::move(held_.front());
      held_.pop_front();
      QObject* to = h.target;
      if (isKey(h.event->type())) {
        if (Window* focus = windowOf(GetFocus()))
          to = focus;
        else if (QWidget* widget = QApplication::focusWidget())
          to = widget;
      }
      if (to) QCoreApplication::sendEvent(to, h.event.get());
    }
  }

  std::deque<Held> held_;
};

InputHold& hold() {
  static InputHold* h = [] {
    host::ensureApplication();
    return new InputHold;  // never deleted: it may hold input until the program's last event
  }();
  return *h;
}

}  // namespace

SynchronousWait::SynchronousWait() {
  hold().begin();
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, &loop_, [this] {
    timedOut_ = true;
    loop_.quit();
  });
}

SynchronousWait::~SynchronousWait() {
  hold().end();
  // Messages queued meanwhile are delivered by whoever runs the queue next.
  if (!inSynchronousWait()) kickQueue();
}

bool SynchronousWait::run(int timeoutMs) {
  if (!finished_) {
    if (timeoutMs >= 0) timer_.start(timeoutMs);
    loop_.exec();
    timer_.stop();
  }
  // Input the window system has already handed over belongs to the wait as well.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return finished_ || !timedOut_;
}

void SynchronousWait::finish() {
  finished_ = true;
  loop_.quit();
}

bool inSynchronousWait() { return hold().depth > 0; }

}  // namespace user
