// The modal-state count and the work kept back while it is above zero.
#include <QCoreApplication>
#include <QMetaObject>
#include <deque>

#include "host/modal_p.h"

namespace host {
namespace {

struct ModalState {
  int depth = 0;
  bool runPosted = false;
  std::deque<std::function<void()>> kept;
};

ModalState& state() {
  static ModalState s;
  return s;
}

void runKept();

// Asks the event loop to run the kept work once control is back in it.
void postRun() {
  ModalState& s = state();
  if (s.runPosted || s.kept.empty()) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  s.runPosted = true;
  QMetaObject::invokeMethod(app, &runKept, Qt::QueuedConnection);
}

void runKept() {
  ModalState& s = state();
  s.runPosted = false;
  // Each piece runs with no modal state in progress; one that starts its own leaves the rest
  // for the end of that one.
  while (s.depth == 0 && !s.kept.empty()) {
    std::function<void()> work = std::move(s.kept.front());
    s.kept.pop_front();
    work();
  }
}

}  // namespace

ModalScope::ModalScope() { ++state().depth; }

ModalScope::~ModalScope() {
  if (--state().depth == 0) postRun();
}

bool inModalState() { return state().depth > 0; }

void whenNotModal(std::function<void()> work) {
  ModalState& s = state();
  if (s.depth == 0 && s.kept.empty()) {
    work();
    return;
  }
  s.kept.push_back(std::move(work));
  if (s.depth == 0) postRun();
}

}  // namespace host
