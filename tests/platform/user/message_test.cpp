// The message queue: posted messages, input from keys and the mouse, WM_CHAR from
// TranslateMessage, WM_QUIT, timers, capture and cursors.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "tests/platform/user/user_test_support.h"
#include "user/automation.h"
#include "user/resource.h"

using namespace usertest;
namespace ua = user::automation;

namespace {

// Drives the message queue from both ends. PostMessage, the automation helpers and timers put
// messages in; GetMessage and PeekMessage take them out, and what reaches a Recorder window is
// read back through seen() and messagesOf(). The fixture gives a test a visible 200x100 popup, w_,
// whose right half is covered by child_, so x 100 in w_ is x 0 in the child. Tests of the queue
// itself take messages one at a time with next(), while tests of delivery run
// ua::processMessages() first and then look at the log.
class MessageTest : public testing::Test {
 protected:
  // The messages caused by creating the windows are run and then cleared from the log, in that
  // order, so that a test counts just what it causes itself.
  void SetUp() override {
    registerRecorder();
    hook() = nullptr;
    w_ = CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                      nullptr);
    child_ =
        CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100, w_, nullptr, nullptr, nullptr);
    ua::processMessages();
    clearSeen();
  }
  void TearDown() override {
    hook() = nullptr;
    // Destroying the popup takes its child along. The queue is run once more so that nothing left
    // over reaches the next test.
    DestroyWindow(w_);
    ua::processMessages();
  }
  // Takes the next message of any window, as a program's loop does.
  MSG next() {
    MSG m{};
    // GetMessage returns FALSE for WM_QUIT, which is still a message taken. On an empty queue it
    // waits, so a message that never comes hangs the test instead of failing it.
    EXPECT_TRUE(GetMessage(&m, nullptr, 0, 0) || m.message == WM_QUIT);
    return m;
  }
  HWND w_ = nullptr;
  HWND child_ = nullptr;
};

TEST_F(MessageTest, PostedMessagesComeInOrderAndDispatchToTheirWindow) {
  PostMessage(w_, WM_USER + 1, 10, 20);
  PostMessage(child_, WM_USER + 2, 0, 0);
  MSG a = next();
  EXPECT_EQ(a.hwnd, w_);
  EXPECT_EQ(a.message, WM_USER + 1);
  EXPECT_EQ(a.wParam, 10u);
  EXPECT_EQ(a.lParam, 20);
  MSG b = next();
  EXPECT_EQ(b.hwnd, child_);
  DispatchMessage(&b);
  EXPECT_EQ(messagesOf(child_, {WM_USER + 2}).size(), 1u);
  // Posting to a handle that names no window reports failure to the caller.
  EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(0x7FF0), WM_USER, 0, 0));
}

TEST_F(MessageTest, PeekWithFilterLeavesOtherMessages) {
  PostMessage(w_, WM_USER + 1, 0, 0);
  PostMessage(child_, WM_USER + 2, 0, 0);
  MSG m{};
  // The equal limits skip the older WM_USER + 1, and PM_NOREMOVE leaves the match in place for the
  // next peek to take.
  EXPECT_TRUE(PeekMessage(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
  EXPECT_EQ(m.hwnd, child_);
  // Limits of 0 and 0 mean no filter by number; here the window alone selects the message.
  EXPECT_TRUE(PeekMessage(&m, child_, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 2);
  EXPECT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
}

TEST_F(MessageTest, QuitComesAfterPostedMessages) {
  PostQuitMessage(3);
  // Posted after the quit, yet delivered before it: WM_QUIT waits until the posted messages are
  // gone.
  PostMessage(w_, WM_USER, 0, 0);
  MSG m{};
  EXPECT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_USER);
  // FALSE is what ends a program's loop, but the MSG is filled in all the same, with the exit code
  // in wParam.
  EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(MessageTest, KeysArriveQueuedAndTranslateIntoCharacters) {
  // The key is sent to w_ but arrives at the child, because keyboard input goes to the window with
  // the focus.
  SetFocus(child_);
  ua::sendKey(w_, 'A', MK_SHIFT);
  MSG down = next();
  // The first message is already that of 'A': the MK_SHIFT modifier changes the key state without
  // a key message of its own.
  EXPECT_EQ(down.hwnd, child_);
  EXPECT_EQ(down.message, WM_KEYDOWN);
  EXPECT_EQ(down.wParam, static_cast<WPARAM>('A'));
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);  // the state of the message just taken
  EXPECT_TRUE(TranslateMessage(&down));
  // The character made by TranslateMessage comes out ahead of the key's release.
  MSG ch = next();
  EXPECT_EQ(ch.message, WM_CHAR);
  EXPECT_EQ(ch.wParam, static_cast<WPARAM>('A'));
  MSG up = next();
  EXPECT_EQ(up.message, WM_KEYUP);
  // Bit 31 of lParam is set when the key is going up.
  EXPECT_NE(static_cast<DWORD>(up.lParam) & 0x80000000u, 0u);
  ua::sendKey(w_, VK_F4, ua::KEY_ALT);
  MSG sys = next();
  EXPECT_EQ(sys.message, WM_SYSKEYDOWN);
  EXPECT_EQ(sys.wParam, VK_F4);
  // Bit 29 says that Alt was down.
  EXPECT_NE(static_cast<DWORD>(sys.lParam) & (1u << 29), 0u);
}

TEST_F(MessageTest, AltF4ClosesTheTopLevelWindow) {
  // With the focus in the child, the key has to close the top-level window above it, not the child
  // that receives it.
  SetFocus(child_);
  ua::sendKey(w_, VK_F4, ua::KEY_ALT);
  ua::processMessages();
  EXPECT_FALSE(IsWindow(w_));
}

TEST_F(MessageTest, MouseMessagesCarryClientPointsAndKeys) {
  ua::click(w_, POINT{30, 40}, MK_LBUTTON, MK_CONTROL);
  ua::processMessages();
  std::vector<Seen> mouse;
  for (const Seen& s : seen()) {
    if (s.msg == WM_LBUTTONDOWN || s.msg == WM_LBUTTONUP) mouse.push_back(s);
  }
  ASSERT_EQ(mouse.size(), 2u);
  EXPECT_EQ(mouse[0].hwnd, w_);
  EXPECT_EQ(GET_X_LPARAM(mouse[0].lParam), 30);
  EXPECT_EQ(GET_Y_LPARAM(mouse[0].lParam), 40);
  // On the press wParam includes the button that has just gone down; on the release that button is
  // no longer in it, which leaves MK_CONTROL.
  EXPECT_EQ(mouse[0].wParam, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(mouse[1].wParam, static_cast<WPARAM>(MK_CONTROL));
  // A click in the child reaches the child with its own coordinates.
  clearSeen();
  ua::click(w_, POINT{130, 10});
  ua::processMessages();
  EXPECT_EQ(messagesOf(child_, {WM_LBUTTONDOWN}).size(), 1u);
  EXPECT_TRUE(messagesOf(w_, {WM_LBUTTONDOWN}).empty());
}

TEST_F(MessageTest, DoubleClickNeedsTheClassStyle) {
  ua::doubleClick(w_, POINT{5, 5});
  ua::processMessages();
  // The second press arrives as WM_LBUTTONDBLCLK in place of a second WM_LBUTTONDOWN. A class
  // without CS_DBLCLKS would get the plain press twice.
  EXPECT_EQ(messagesOf(w_, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

TEST_F(MessageTest, CaptureTakesTheMouseFromOtherWindows) {
  // SetCapture returns the window that had the capture before, here none.
  EXPECT_EQ(SetCapture(child_), nullptr);
  EXPECT_EQ(GetCapture(), child_);
  ua::mouseMove(w_, POINT{10, 10}, MK_LBUTTON);
  ua::mouseUp(w_, POINT{10, 10});
  ua::processMessages();
  auto moves = messagesOf(child_, {WM_MOUSEMOVE, WM_LBUTTONUP});
  EXPECT_EQ(moves, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP}));
  for (const Seen& s : seen()) {
    if (s.hwnd == child_ && s.msg == WM_LBUTTONUP) {
      // The point is still given relative to the child: 10 - 100 = -90. GET_X_LPARAM keeps the
      // sign, where LOWORD would give 65446.
      EXPECT_EQ(GET_X_LPARAM(s.lParam), -90);
    }
  }
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MessageTest, WindowFromPointFindsTheDeepestWindow) {
  POINT p{150, 50};
  // WindowFromPoint takes screen coordinates, so the client point is converted first.
  ClientToScreen(w_, &p);
  EXPECT_EQ(WindowFromPoint(p), child_);
  POINT q{50, 50};
  ClientToScreen(w_, &q);
  EXPECT_EQ(WindowFromPoint(q), w_);
  POINT far{5000, 5000};
  EXPECT_EQ(WindowFromPoint(far), nullptr);
}

TEST_F(MessageTest, FocusMessagesNameTheOtherWindow) {
  SetFocus(w_);
  // Drops the focus messages of the first SetFocus, which would name other windows in the loop
  // below.
  clearSeen();
  EXPECT_EQ(SetFocus(child_), w_);
  EXPECT_EQ(GetFocus(), child_);
  ASSERT_EQ(messagesOf(w_, {WM_KILLFOCUS}).size(), 1u);
  ASSERT_EQ(messagesOf(child_, {WM_SETFOCUS}).size(), 1u);
  for (const Seen& s : seen()) {
    if (s.msg == WM_KILLFOCUS) {
      // WM_KILLFOCUS names the window that gains the focus, WM_SETFOCUS the one that loses it.
      EXPECT_EQ(reinterpret_cast<HWND>(s.wParam), child_);
    }
    if (s.msg == WM_SETFOCUS) {
      EXPECT_EQ(reinterpret_cast<HWND>(s.wParam), w_);
    }
  }
}

TEST_F(MessageTest, TimersTickThroughTheQueueUntilKilled) {
  EXPECT_EQ(SetTimer(w_, 1, 10, nullptr), 1u);
  MSG m{};
  // Passes over whatever else is queued until the timer is due.
  do {
    GetMessage(&m, nullptr, 0, 0);
  } while (m.message != WM_TIMER);
  EXPECT_EQ(m.hwnd, w_);
  EXPECT_EQ(m.wParam, 1u);
  DispatchMessage(&m);
  EXPECT_EQ(messagesOf(w_, {WM_TIMER}).size(), 1u);
  EXPECT_TRUE(KillTimer(w_, 1));
  // The second call fails because the timer is already gone.
  EXPECT_FALSE(KillTimer(w_, 1));
  PostMessage(w_, WM_USER, 0, 0);  // the queue keeps going without the timer
  do {
    GetMessage(&m, nullptr, 0, 0);
    EXPECT_NE(m.message, WM_TIMER);
  } while (m.message != WM_USER);
}

TEST_F(MessageTest, OneTimerMessageWaitsAtATime) {
  SetTimer(w_, 7, 1, nullptr);
  // However long the queue is left alone, one WM_TIMER is due.
  for (int i = 0; i < 20; ++i) {
    // The rounds take at least 40 ms together, time for dozens of ticks of a 1 ms timer, while
    // nothing takes messages from the queue.
    QThread::msleep(2);
    QCoreApplication::processEvents();
  }
  MSG m{};
  int timers = 0;
  while (PeekMessage(&m, w_, WM_TIMER, WM_TIMER, PM_REMOVE)) ++timers;
  EXPECT_LE(timers, 1);
  KillTimer(w_, 7);
}

TEST_F(MessageTest, TimerProcsAreCalledByDispatch) {
  static int calls = 0;
  // Without a window the ID passed in does not count; the one returned is needed to kill the
  // timer.
  UINT_PTR id = SetTimer(nullptr, 0, 5, [](HWND, UINT msg, UINT_PTR, DWORD) {
    if (msg == WM_TIMER) ++calls;
  });
  ASSERT_NE(id, 0u);
  MSG m{};
  while (calls == 0 && GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
  // The loop stops as soon as the procedure has run, so the count is exactly one.
  EXPECT_EQ(calls, 1);
  KillTimer(nullptr, id);
}

TEST_F(MessageTest, DestroyingAWindowDropsItsMessagesAndTimers) {
  HWND other = CreateWindow("Recorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  PostMessage(other, WM_USER + 9, 0, 0);
  SetTimer(other, 1, 1, nullptr);
  // The window goes while its message is still queued and its timer still set; neither may come
  // through afterwards.
  DestroyWindow(other);
  ua::processMessages();
  EXPECT_TRUE(messagesOf(other, {WM_USER + 9, WM_TIMER}).empty());
}

// Cursors: 32x32 pictures of the program's resources.
const LPCSTR kArrowRows[] = {
    "X...............................", "XX..............................",
    "X.X.............................", "X..X............................",
    "X...X...........................", "XXXXXX..........................",
};
std::vector<LPCSTR> cursorRows() {
  // Blank rows fill the picture up to 32, which leaves the arrow in the top left corner.
  std::vector<LPCSTR> rows(std::begin(kArrowRows), std::end(kArrowRows));
  while (rows.size() < 32) rows.push_back("................................");
  return rows;
}
const PICTURE_COLOR kCursorPalette[] = {{'X', RGB(0, 0, 0)}};

TEST_F(MessageTest, CursorsFromResourcesAndSetCursorReturnsTheOneReplaced) {
  // Static, because the resources stay registered after the test has returned.
  static const std::vector<LPCSTR> rows = cursorRows();
  static const PICTURE_RESOURCE cursors[] = {{300, rows, kCursorPalette, POINT{5, 9}}};
  RESOURCES res;
  res.cursors = cursors;
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(0x4000);
  RegisterResources(inst, &res);
  HCURSOR drag = LoadCursor(inst, MAKEINTRESOURCE(300));
  ASSERT_TRUE(drag);
  EXPECT_EQ(LoadCursor(inst, MAKEINTRESOURCE(300)), drag);  // a resource is loaded once, shared
  EXPECT_EQ(LoadCursor(inst, MAKEINTRESOURCE(301)), nullptr);
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);  // the system's are shared
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  // The result is ignored here, since the cursor set before depends on what ran earlier.
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(drag), arrow);
  EXPECT_EQ(GetCursor(), drag);
  EXPECT_EQ(SetCursor(wait), drag);
  EXPECT_EQ(SetCursor(arrow), wait);
  EXPECT_FALSE(DestroyCursor(drag));  // shared cursors stay
  // The same handle comes back, so the refused DestroyCursor has left the cursor loaded.
  EXPECT_EQ(LoadCursor(inst, MAKEINTRESOURCE(300)), drag);
  EXPECT_FALSE(DestroyCursor(arrow));
}

}  // namespace
