// A synchronous transaction waits as the classic modal wait does: windows repaint meanwhile, the
// program is in a modal state, its own messages wait, and input that arrives is delivered after
// the transaction, in order. The server is a slow one on a bus connection of its own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QWindow>
#include <atomic>
#include <string>
#include <vector>

#include "ddeml/ddeml.h"
#include "host/application.h"
#include "host/modal_p.h"
#include "tests/support/dde_peers.h"
#include "tests/support/window_system_input.h"
#include "user/user.h"

namespace {

HDDEDATA NullCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return nullptr; }

// What the test window's procedure saw: each message of interest, and whether the program was in
// a modal state then.
struct Seen {
  UINT message;
  WPARAM wParam;
  bool modal;
};
std::vector<Seen> g_seen;
std::atomic<int> g_paints{0};
std::atomic<bool> g_paintedInWait{false};

LRESULT WaitWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      if (host::inModalState()) g_paintedInWait = true;
      ++g_paints;
      return 0;
    }
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_USER:
      g_seen.push_back({msg, wParam, host::inModalState()});
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// A visible top-level window of the test's own class.
class TestWindow {
 public:
  TestWindow() {
    host::ensureApplication();
    WNDCLASS wc{};
    wc.lpfnWndProc = WaitWndProc;
    wc.lpszClassName = "DdeWaitTest";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("DdeWaitTest", "DDE wait", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, nullptr, nullptr,
                         nullptr, nullptr);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetFocus(hwnd_);
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
      if (w->title() == QLatin1String("DDE wait")) window_ = w;
    }
    pumpAll();
  }
  ~TestWindow() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }
  QWindow* window() const { return window_; }

  // Delivers what the queue holds, as the program's message loop does.
  static void pumpAll() {
    for (int round = 0; round < 5; ++round) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      MSG msg;
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
  }

 private:
  HWND hwnd_ = nullptr;
  QPointer<QWindow> window_;
};

// One request on its own conversation; the answer's text, or "(none)".
std::string RequestStatus(DWORD timeout = 1000) {
  DWORD id = 0;
  DdeInitialize(&id, NullCallback, APPCMD_CLIENTONLY, 0);
  HSZ service = DdeCreateStringHandle(id, "Slow", CP_WINANSI);
  HSZ item = DdeCreateStringHandle(id, "Status", CP_WINANSI);
  std::string text = "(none)";
  if (HCONV conv = DdeConnect(id, service, service, nullptr)) {
    if (HDDEDATA h = DdeClientTransaction(nullptr, 0, conv, item, CF_TEXT, XTYP_REQUEST, timeout, nullptr)) {
      DWORD size = 0;
      if (LPBYTE p = DdeAccessData(h, &size)) text.assign(reinterpret_cast<char*>(p), size);
      DdeFreeDataHandle(h);
    }
    DdeDisconnect(conv);
  }
  DdeFreeStringHandle(id, item);
  DdeFreeStringHandle(id, service);
  DdeUninitialize(id);
  return text;
}

class DdeWait : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.serving());
    server.answer(QStringLiteral("Status"), QByteArray("ready"));
    ASSERT_NE(window.window(), nullptr);
    testsupport::prepareWindowSystemInput();
    g_seen.clear();
  }
  testsupport::ScriptedDdeServer server{QStringLiteral("org.pelmora.Dde.SLOW"), false};
  TestWindow window;
};

// The fault: a program waiting for a slow server froze, its windows unpainted until the answer.
TEST_F(DdeWait, AWindowRepaintsWhileARequestWaits) {
  // The server answers once the caller has painted (or gives up after 5 s).
  server.beforeAnswer([] {
    QElapsedTimer waited;
    waited.start();
    while (!g_paintedInWait && waited.elapsed() < 5000) QThread::msleep(5);
  });
  g_paintedInWait = false;
  InvalidateRect(window.hwnd(), nullptr, TRUE);
  EXPECT_EQ(RequestStatus(3000), "ready");
  EXPECT_TRUE(g_paintedInWait) << "no WM_PAINT while the request waited";
}

// The fault: keys and clicks that arrived during a synchronous transaction were lost or ran
// inside it; they come after it, in the order they were made, and messages posted before it
// wait for its end.
TEST_F(DdeWait, InputDuringARequestArrivesAfterItInOrder) {
  QPointer<QWindow> typedInto = window.window();
  server.beforeAnswer([typedInto] {
    testsupport::typeText(typedInto, QStringLiteral("a"));
    testsupport::clickAt(typedInto, QPointF(20, 20));
    testsupport::typeText(typedInto, QStringLiteral("b"));
  });
  PostMessage(window.hwnd(), WM_USER, 7, 0);
  EXPECT_EQ(RequestStatus(), "ready");
  TestWindow::pumpAll();

  std::vector<UINT> order;
  for (const Seen& s : g_seen) {
    EXPECT_FALSE(s.modal) << "message " << s.message << " arrived during the request";
    if (s.message != WM_USER) order.push_back(s.message);
  }
  ASSERT_FALSE(g_seen.empty());
  EXPECT_EQ(g_seen.front().message, static_cast<UINT>(WM_USER)) << "the posted message comes first";
  const std::vector<UINT> want{WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_CHAR};
  EXPECT_EQ(order, want);
  std::string typed;
  for (const Seen& s : g_seen) {
    if (s.message == WM_CHAR) typed += static_cast<char>(s.wParam);
  }
  EXPECT_EQ(typed, "ab");
}

}  // namespace
