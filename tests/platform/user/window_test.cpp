// Windows: creation and destruction messages, showing, geometry, placement, longs, hooks.
#include <gtest/gtest.h>

#include "tests/platform/user/user_test_support.h"
#include "user/automation.h"
#include "user/centre_p.h"
#include "user/user.h"

using namespace usertest;

namespace {

// Creates windows of a recording class, acts on them through the window calls and checks the
// resulting state or the messages that the class's procedure has listed. The message list and the
// hook are shared by the whole process, so the fixture resets both before a test. Tests that
// measure one action clear the list again just before it. Where the window system has a say in the
// outcome, processMessages runs before the state is read. Windows that a test leaves behind are
// destroyed in TearDown.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    registerRecorder();
    clearSeen();
    hook() = nullptr;
  }
  void TearDown() override {
    // Must come before the windows are destroyed, or the test's hook would still get their last
    // messages.
    hook() = nullptr;
    for (HWND h : user::automation::topLevelWindows()) DestroyWindow(h);
    user::automation::processMessages();
  }
};

TEST_F(WindowTest, CreationSendsItsMessagesInOrder) {
  HWND w = CreateWindow("Recorder", "Title", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr, nullptr,
                        nullptr);
  ASSERT_TRUE(w);
  // WM_SHOWWINDOW is among the wanted messages so that its absence is checked: without WS_VISIBLE,
  // creation must not show the window.
  EXPECT_EQ(messagesOf(w, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  char title[32];
  // The returned length leaves out the terminating NUL.
  EXPECT_EQ(GetWindowText(w, title, sizeof title), 5);
  EXPECT_STREQ(title, "Title");
  EXPECT_FALSE(IsWindowVisible(w));
  // ShowWindow returns whether the window was visible before the call, not whether it worked:
  // false for this first show, true for the hide below.
  EXPECT_FALSE(ShowWindow(w, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(messagesOf(w, {WM_SHOWWINDOW}), (std::vector<UINT>{WM_SHOWWINDOW}));
  EXPECT_TRUE(ShowWindow(w, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(w));
}

TEST_F(WindowTest, CreateFailsWhenWmCreateSaysSo) {
  // Answers WM_CREATE alone, with -1, which refuses the window. Returning false passes the other
  // messages on to DefWindowProc, so WM_NCCREATE still succeeds and creation gets as far as
  // WM_CREATE.
  hook() = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_CREATE) return false;
    *r = -1;
    return true;
  };
  HWND w = CreateWindow("Recorder", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(w, nullptr);
  ASSERT_FALSE(seen().empty());
  // CreateWindow gave back null, so the handle comes from the first recorded message; SetUp
  // emptied the list, so that message belongs to this window.
  HWND made = seen().front().hwnd;
  EXPECT_EQ(messagesOf(made, {WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
            (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(made));
}

TEST_F(WindowTest, DestroyReachesChildrenAndOwnedWindows) {
  HWND top = CreateWindow("Recorder", "", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  // For a child window the menu argument carries the control ID, here 7.
  HWND child = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top,
                            reinterpret_cast<HMENU>(7), nullptr, nullptr);
  HWND owned = CreateWindow("Recorder", "", WS_POPUP, 0, 0, 20, 20, child, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDlgItem(top, 7), child);
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);  // a child cannot own: its top-level window does
  clearSeen();
  EXPECT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : seen()) {
    if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) order.emplace_back(s.hwnd, s.msg);
  }
  // The owned window goes completely before its owner starts. A parent gets WM_DESTROY while its
  // children still exist and WM_NCDESTROY after they are gone, so its messages enclose the
  // child's.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{owned, WM_DESTROY},
                                                       {owned, WM_NCDESTROY},
                                                       {top, WM_DESTROY},
                                                       {child, WM_DESTROY},
                                                       {child, WM_NCDESTROY},
                                                       {top, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(owned));
  // Sending to a handle whose window is gone gives 0.
  EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0);
}

TEST_F(WindowTest, HandlesAreSixteenBitAndPackIntoMessages) {
  HWND w = CreateWindow("Recorder", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  EXPECT_LE(reinterpret_cast<std::uintptr_t>(w), 0xFFFFu);
  // A handle has to survive being cut to a 16-bit word, since some messages carry one in half of a
  // parameter.
  EXPECT_EQ(HWND_OF(WORD_OF(w)), w);
}

TEST_F(WindowTest, ClientAndChildGeometry) {
  HWND top =
      CreateWindow("Recorder", "", WS_OVERLAPPED, 100, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND child =
      CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top, nullptr, nullptr, nullptr);
  RECT r;
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, 40);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  POINT q{0, 0};
  ClientToScreen(top, &q);
  // Both points started as a client origin, so the difference is the child's place in the parent's
  // client area, whatever the parent's frame adds: 10 and 20 as created.
  EXPECT_EQ(p.x - q.x, 10);
  EXPECT_EQ(p.y - q.y, 20);
  // p still holds the child's origin on the screen, so converting it with the parent gives the
  // same 10 and 20.
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  clearSeen();
  MoveWindow(child, 5, 6, 70, 80, FALSE);
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 70);
  EXPECT_EQ(r.bottom, 80);
  ASSERT_FALSE(seen().empty());
  bool sized = false;
  for (const Seen& s : seen()) {
    // The new client size comes packed, width in the low word and height in the high word. If
    // there are several WM_SIZE messages, the last one decides.
    if (s.hwnd == child && s.msg == WM_SIZE) sized = LOWORD(s.lParam) == 70 && HIWORD(s.lParam) == 80;
  }
  EXPECT_TRUE(sized);
  // After the move the child covers x 5 to 74 and y 6 to 85, so (6,7) is in it. (200,150) is over
  // no child, and the answer is then the parent itself, not null.
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{6, 7}), child);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{200, 150}), top);
}

TEST_F(WindowTest, PlacementRoundTrips) {
  HWND w =
      CreateWindow("Recorder", "", WS_OVERLAPPEDWINDOW, 40, 30, 320, 240, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(w, SW_SHOWNORMAL);
  user::automation::processMessages();
  WINDOWPLACEMENT wp{};
  // The length has to be set before the call, which refuses the structure otherwise; the end of
  // this test checks that.
  wp.length = sizeof wp;
  ASSERT_TRUE(GetWindowPlacement(w, &wp));
  EXPECT_EQ(sizeof(WINDOWPLACEMENT), 22u);
  EXPECT_EQ(wp.showCmd, SW_SHOWNORMAL);
  // 400 wide and 300 high. It is set together with the maximised state, so the window must keep it
  // aside and use it only on the restore below.
  wp.rcNormalPosition = {60, 70, 460, 370};
  wp.showCmd = SW_SHOWMAXIMIZED;
  ASSERT_TRUE(SetWindowPlacement(w, &wp));
  user::automation::processMessages();
  EXPECT_TRUE(IsZoomed(w));
  WINDOWPLACEMENT back{};
  back.length = sizeof back;
  ASSERT_TRUE(GetWindowPlacement(w, &back));
  EXPECT_EQ(back.showCmd, SW_SHOWMAXIMIZED);
  // While the window is maximised, the placement still reports the rectangle it will return to,
  // not the one it now fills.
  EXPECT_EQ(back.rcNormalPosition.left, 60);
  EXPECT_EQ(back.rcNormalPosition.top, 70);
  EXPECT_EQ(back.rcNormalPosition.right, 460);
  EXPECT_EQ(back.rcNormalPosition.bottom, 370);
  ShowWindow(w, SW_RESTORE);
  user::automation::processMessages();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 300);
  WINDOWPLACEMENT bad{};
  EXPECT_FALSE(GetWindowPlacement(w, &bad));  // length not set
}

// A restore puts the frame back on the normal rectangle at once, as the placement gives it,
// whether the window was normal before or was shown minimised or maximised from the start.
TEST_F(WindowTest, RestoreGivesTheNormalRectangleAtOnce) {
  struct Case {
    const char* name;
    // True: the placement shows the window normally and ShowWindow changes its shape afterwards.
    // False: the placement itself carries the shape, so the window has no normal geometry on the
    // screen to go back to.
    bool shownNormalFirst;
    int shape;
  };
  const Case cases[] = {
      {"maximised after it was shown normally", true, SW_SHOWMAXIMIZED},
      {"shown maximised before it was ever normal", false, SW_SHOWMAXIMIZED},
      {"shown minimised before it was ever normal", false, SW_SHOWMINIMIZED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w =
        CreateWindow("Recorder", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(w, &wp));
    wp.rcNormalPosition = {60, 70, 460, 370};
    wp.showCmd = static_cast<WORD>(c.shownNormalFirst ? SW_SHOWNORMAL : c.shape);
    ASSERT_TRUE(SetWindowPlacement(w, &wp));
    user::automation::processMessages();
    if (c.shownNormalFirst) {
      ShowWindow(w, c.shape);
      user::automation::processMessages();
    }
    ASSERT_TRUE(c.shape == SW_SHOWMAXIMIZED ? IsZoomed(w) : IsIconic(w));
    ShowWindow(w, SW_RESTORE);
    // The first pass checks the state as ShowWindow leaves it, before any event is handled; the
    // second repeats the checks after processMessages, so a late answer from the window system
    // must not move the frame.
    for (const char* when : {"on return", "after the window system's answer"}) {
      SCOPED_TRACE(when);
      RECT r;
      GetWindowRect(w, &r);
      EXPECT_EQ(r.left, 60);
      EXPECT_EQ(r.top, 70);
      EXPECT_EQ(r.right, 460);
      EXPECT_EQ(r.bottom, 370);
      WINDOWPLACEMENT back{};
      back.length = sizeof back;
      ASSERT_TRUE(GetWindowPlacement(w, &back));
      EXPECT_EQ(back.showCmd, SW_SHOWNORMAL);
      EXPECT_EQ(back.rcNormalPosition.left, 60);
      EXPECT_EQ(back.rcNormalPosition.top, 70);
      EXPECT_EQ(back.rcNormalPosition.right, 460);
      EXPECT_EQ(back.rcNormalPosition.bottom, 370);
      // Stays at the end of the loop body: run earlier, it would hide a rectangle that is right
      // only after events are handled.
      user::automation::processMessages();
    }
    DestroyWindow(w);
  }
}

TEST_F(WindowTest, ShowWindowHandlerThatShowsMaximizedWins) {
  // As a frame restoring its saved placement from WM_SHOWWINDOW does.
  static bool restored;
  // The static outlives the test, so it is reset for a repeated run in the same process.
  restored = false;
  hook() = [](HWND h, UINT msg, WPARAM shown, LPARAM, LRESULT*) {
    if (msg == WM_SHOWWINDOW && shown && !restored) {
      // Set before the nested ShowWindow, so that a WM_SHOWWINDOW sent from inside it does not
      // start another.
      restored = true;
      ShowWindow(h, SW_SHOWMAXIMIZED);
    }
    // The message still goes to DefWindowProc; the hook only adds the nested show.
    return false;
  };
  HWND w =
      CreateWindow("Recorder", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(w, SW_SHOWNORMAL);
  user::automation::processMessages();
  // The outer call asked for SW_SHOWNORMAL and finishes after the nested one, but must not undo
  // it.
  EXPECT_TRUE(IsZoomed(w));
}

TEST_F(WindowTest, WindowLongsAndSubclassing) {
  HWND w = CreateWindow("Recorder", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(w, GWL_WNDPROC)), &RecordingProc);
  // Static because a lambda can become a plain WNDPROC only without captures. The window also
  // keeps the new procedure until TearDown, after the locals of this test are gone.
  static WNDPROC previous;
  static int calls;
  calls = 0;
  WNDPROC sub = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_USER + 5) ++calls;
    return CallWindowProc(previous, h, m, wp, lp);
  };
  // SetWindowLongPtr returns the value it replaces, which is the procedure that the new one has to
  // call on to.
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(sub)));
  EXPECT_EQ(previous, &RecordingProc);
  clearSeen();
  SendMessage(w, WM_USER + 5, 1, 2);
  EXPECT_EQ(calls, 1);
  // One record shows that the message passed through the new procedure to the old one, and just
  // once.
  EXPECT_EQ(messagesOf(w, {WM_USER + 5}).size(), 1u);
  SetWindowLongPtr(w, GWL_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongPtr(w, GWL_USERDATA), 1234);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)) & WS_CHILD, 0u);
}

TEST_F(WindowTest, CbtHookSeesCreationBeforeTheFirstMessage) {
  static HWND hooked;
  static std::size_t seenBefore;
  hooked = nullptr;
  // A value the hook has to overwrite, so a hook that is not called cannot pass for one that saw 0
  // messages.
  seenBefore = 99;
  HHOOK h = SetWindowsHookEx(
      WH_CBT,
      [](int code, WPARAM wp, LPARAM) -> LRESULT {
        // For HCBT_CREATEWND, wp is the handle of the new window. The test on hooked keeps the
        // first window if more are created.
        if (code == HCBT_CREATEWND && !hooked) {
          hooked = reinterpret_cast<HWND>(wp);
          seenBefore = messagesOf(hooked, {WM_NCCREATE, WM_CREATE}).size();
        }
        // 0 lets the creation go on; a nonzero answer to HCBT_CREATEWND would stop it.
        return 0;
      },
      nullptr, nullptr);
  HWND w = CreateWindow("Recorder", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  // Removed at once, so the windows of later tests do not run through it.
  UnhookWindowsHookEx(h);
  EXPECT_EQ(hooked, w);
  EXPECT_EQ(seenBefore, 0u);
}

TEST_F(WindowTest, UnknownClassAndChildWithoutParentFail) {
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(CreateWindow("Recorder", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "button";  // predefined, in any case
  EXPECT_EQ(RegisterClass(&wc), 0);
}

}  // namespace

namespace {

TEST_F(WindowTest, DeactivationTakesTheFocusAwayAndActivationGivesItBack) {
  HWND a = CreateWindow("Recorder", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                        nullptr, nullptr);
  HWND view =
      CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, a, nullptr, nullptr, nullptr);
  HWND b = CreateWindow("Recorder", "B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 200, 100, nullptr, nullptr,
                        nullptr, nullptr);
  user::automation::processMessages();
  SetActiveWindow(a);
  user::automation::processMessages();
  // The focus is put on the child, not on the frame, so the switch to b has a focus below the top
  // level to take away.
  SetFocus(view);
  clearSeen();
  SetActiveWindow(b);
  user::automation::processMessages();
  EXPECT_EQ(messagesOf(view, {WM_KILLFOCUS}).size(), 1u);
  EXPECT_FALSE(messagesOf(a, {WM_ACTIVATE}).empty());
  EXPECT_NE(GetFocus(), view);
  clearSeen();
  SetActiveWindow(a);
  user::automation::processMessages();
  bool activated = false;
  for (const Seen& s : seen()) {
    // The low word tells how the window was activated. WA_ACTIVE stands for activation by a call;
    // a mouse click would give WA_CLICKACTIVE.
    if (s.hwnd == a && s.msg == WM_ACTIVATE) activated = LOWORD(s.wParam) == WA_ACTIVE;
  }
  EXPECT_TRUE(activated);
  // Either the frame or its child may hold the focus again; the test does not settle which.
  EXPECT_TRUE(GetFocus() == a || GetFocus() == view);
}

}  // namespace

namespace {

// One rule centres the framework's dialogs and the file dialogs: on the window given, on the
// screen when that is hidden or minimised or none, and never past an edge of the screen.
TEST_F(WindowTest, CentringKeepsATopLevelWindowOnTheScreen) {
  // The rows are built from the screen size, so they hold on any screen that is large enough for
  // them.
  const int sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
  // The wanted point is the owner's centre less half the window, 100 and 50. For 100..500 by
  // 100..400 the centre is (300,250), which gives (200,200). In the second row the sum gives (sx,
  // sy + 50), wholly outside, and is pulled back to (sx - 200, sy - 100). In the third it gives
  // (-200,-100), which becomes (0,0).
  struct Row {
    const char* name;
    RECT owner;
    int show;
    POINT want;  // the centred window's top-left; it is 200 x 100
  } rows[] = {
      {"on a visible owner", {100, 100, 500, 400}, SW_SHOWNORMAL, {200, 200}},
      {"past the right and bottom edges",
       {sx - 100, sy - 50, sx + 300, sy + 250},
       SW_SHOWNORMAL,
       {sx - 200, sy - 100}},
      {"past the left and top edges", {-300, -200, 100, 100}, SW_SHOWNORMAL, {0, 0}},
      {"on a hidden owner: the screen", {100, 100, 500, 400}, SW_HIDE, {sx / 2 - 100, sy / 2 - 50}},
      {"on a minimised owner: the screen",
       {100, 100, 500, 400},
       SW_SHOWMINIMIZED,
       {sx / 2 - 100, sy / 2 - 50}},
  };
  for (const Row& row : rows) {
    HWND owner = CreateWindow("Recorder", "Owner", WS_POPUP, row.owner.left, row.owner.top,
                              row.owner.right - row.owner.left, row.owner.bottom - row.owner.top, nullptr,
                              nullptr, nullptr, nullptr);
    ShowWindow(owner, row.show);
    // Created without WS_VISIBLE and not shown before the check, so centring has to work on a
    // hidden window.
    HWND w = CreateWindow("Recorder", "Centred", WS_POPUP, 0, 0, 200, 100, owner, nullptr, nullptr, nullptr);
    user::centreWindow(w, owner);
    RECT rc;
    GetWindowRect(w, &rc);
    EXPECT_EQ(rc.left, row.want.x) << row.name;
    EXPECT_EQ(rc.top, row.want.y) << row.name;
    EXPECT_EQ(rc.right - rc.left, 200) << row.name;
    // Before its owner, whose destruction would take this window along and leave w stale.
    DestroyWindow(w);
    DestroyWindow(owner);
  }
}

}  // namespace
