// Serving the message queue and answering message boxes, for tests of programs on the framework.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <string>
#include <vector>

#include "afx/afxwin.h"
#include "user/automation.h"

namespace testsupport {

// Dispatches queued messages (through the application's PreTranslateMessage) and the host's
// events until done() holds or the time runs out; false on time-out. The host's events run
// inside PeekMessage, as in the program's own loop: run bare, they would deliver queued input
// straight to its window, past the accelerator table.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      CWinApp* pApp = AfxGetApp();
      if (pApp == nullptr || !pApp->PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
    }
  }
  return true;
}

// A few rounds of the queue: enough for posted messages and the paints they cause.
inline void pump() {
  int rounds = 0;
  pumpUntil([&] { return ++rounds > 3; });
}

struct Box {
  std::string text, caption;
  UINT style;
};

// Answers message boxes with the given buttons in turn (then IDOK), keeping what they showed.
class BoxAnswers {
 public:
  explicit BoxAnswers(std::vector<int> answers = {})
      : m_answers(std::move(answers)), m_handler([this](user::automation::MessageBoxView& box) {
          boxes.push_back({box.text(), box.caption(), box.style()});
          return m_next < m_answers.size() ? m_answers[m_next++] : IDOK;
        }) {}
  std::vector<Box> boxes;

 private:
  std::vector<int> m_answers;
  std::size_t m_next = 0;
  user::automation::ScopedMessageBoxHandler m_handler;
};

}  // namespace testsupport
