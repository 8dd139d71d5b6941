// The program's modal state: a modal dialog or message box, a menu, a drag, a synchronous DDE
// wait. Work that must not run inside one (a shell-open command, a drop) waits until the last
// one has ended and the program is back in its own message loop, then runs in order.
// Private to the host module: its own sources and tests include this, and so do those named below.
// Also included by: platform/afx, platform/ddeml, platform/user, tests/platform.
#pragma once

#include <functional>

namespace host {

// The program is in a modal state while one of these lives; they nest.
class ModalScope {
 public:
  ModalScope();
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};

// True while any ModalScope lives.
bool inModalState();

// Runs work at once when no modal state is in progress. Otherwise it is kept, with anything kept
// before it, and run in order from the event loop once the last modal state has ended: never
// inside the ending scope, so the code that ran the modal loop finishes with the state it had.
// Kept work that starts a modal state of its own holds back what follows it until that ends.
void whenNotModal(std::function<void()> work);

}  // namespace host
