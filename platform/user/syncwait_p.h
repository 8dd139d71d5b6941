// A synchronous wait: the program waits for another program's answer (a DDE transaction) as the
// classic modal wait does. Windows repaint and calls from other programs are served meanwhile;
// the program's own queued messages and timers wait, and input that arrives is held and delivered
// after the wait, in order: keys to the window that has the focus then, the mouse to the window
// it was aimed at. The wait is a modal state (host::ModalScope), so work kept for the end of
// modal states waits too.
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: platform/ddeml.
#pragma once

#include <QEventLoop>
#include <QTimer>

#include "host/modal_p.h"

namespace user {

class SynchronousWait {
 public:
  SynchronousWait();
  ~SynchronousWait();
  SynchronousWait(const SynchronousWait&) = delete;
  SynchronousWait& operator=(const SynchronousWait&) = delete;

  // Runs the events until finish() is called or timeoutMs has passed (no limit when negative);
  // false on time-out. Returns at once when finish() came first.
  bool run(int timeoutMs);
  // Ends run(); may be called before it.
  void finish();

 private:
  host::ModalScope modal_;
  QEventLoop loop_;
  QTimer timer_;
  bool finished_ = false;
  bool timedOut_ = false;
};

// True while a synchronous wait runs (its messages are then left in the queue).
bool inSynchronousWait();

}  // namespace user
