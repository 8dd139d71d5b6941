// Windows of the framework: message maps binding messages to handlers, default processing,
// command routing (view, document, frame, application) and the menu update before a popup opens.
#include "afx/CWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/afx/afxwin_support.h"

using namespace afxtest;

namespace {

// Checks how messages and commands find their handlers. The first tests send messages to windows
// with a base and a derived message map and read the calls each window recorded. The routing tests
// build an application with a frame, view and document whose command handlers overlap on purpose;
// each handler adds its name to this shared log, so the log shows who got the command. The fixture
// clears it before each test, and a test that sends several commands must clear it itself.
std::vector<std::string> g_log;

// Messages from WM_USER up are free for a window class's own use, so no default processing
// competes with the handler.
constexpr UINT WM_TEST_PING = WM_USER + 100;

// A base window handling two messages, and a derived one that replaces one of them, adds a
// third and lets WM_SETTEXT through to the default processing after looking at it.
class CBaseWnd : public CWnd {
 public:
  std::vector<std::string> calls;

 protected:
  void OnSize(UINT nType, int cx, int cy) {
    calls.push_back("base size " + std::to_string(nType) + " " + std::to_string(cx) + "x" +
                    std::to_string(cy));
  }
  void OnTimer(UINT nIDEvent) { calls.push_back("base timer " + std::to_string(nIDEvent)); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_SIZE()
ON_WM_TIMER()
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
 protected:
  // Chosen through the message map: the search starts at the derived class's map and finds this
  // entry before the one in the base map.
  void OnTimer(UINT nIDEvent) { calls.push_back("derived timer " + std::to_string(nIDEvent)); }
  void OnLButtonDown(UINT nFlags, CPoint point) {
    calls.push_back("click " + std::to_string(nFlags) + " at " + std::to_string(point.x) + "," +
                    std::to_string(point.y));
  }
  LRESULT OnPing(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + l); }
  LRESULT OnSetText(WPARAM, LPARAM l) {
    calls.push_back(std::string("text ") + reinterpret_cast<LPCSTR>(l));
    // Passes the message being handled on with its original parameters. Without this the window
    // would never store the new text.
    return Default();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_TEST_PING, OnPing)
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

TEST(MessageMap, MessagesReachTheMostDerivedHandlerWithTheirParameters) {
  registerResources();
  CDerivedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "first", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr));
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  // Creating the window sends messages of its own, such as WM_SIZE, and their records must not mix
  // with those of the test.
  wnd.calls.clear();
  wnd.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(320, 200));
  wnd.SendMessage(WM_TIMER, 7, 0);
  // The coordinates are signed 16-bit values: -3 travels as 65533 and must arrive as -3 again, as
  // it does for a mouse left of the window.
  wnd.SendMessage(WM_LBUTTONDOWN, MK_CONTROL, MAKELPARAM(static_cast<WORD>(-3), 9));
  EXPECT_EQ(wnd.SendMessage(WM_TEST_PING, 40, 2), 42);
  wnd.SetWindowText("second");
  // SIZE_MAXIMIZED is 2 and MK_CONTROL is 8. The size message has no entry in the derived map, so
  // it falls back to the base handler.
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"base size 2 320x200", "derived timer 7", "click 8 at -3,9",
                                                 "text second"}));
  // The default processing behind the handler kept the text.
  CString text;
  wnd.GetWindowText(text);
  EXPECT_EQ(text, "second");
  // Kept because destroying the window clears m_hWnd, and the old handle is needed to show that
  // the map has forgotten it.
  HWND hWnd = wnd.m_hWnd;
  wnd.DestroyWindow();
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(MessageMap, ForeignWindowsGetTemporaryWrappersAndSubclassingTakesTheirMessages) {
  registerResources();
  HWND hWnd = CreateWindow("STATIC", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, kInstance, nullptr);
  ASSERT_NE(hWnd, nullptr);
  // A window that was not made through CWnd gets a wrapper for passing use only, which is why the
  // permanent map still has no entry for it.
  CWnd* pTemp = CWnd::FromHandle(hWnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  EXPECT_EQ(pTemp->m_hWnd, hWnd);
  CDerivedWnd wnd;
  // Puts the framework's window procedure in front of the control's own, so messages now pass
  // through the map of CDerivedWnd first.
  ASSERT_TRUE(wnd.SubclassWindow(hWnd));
  wnd.SendMessage(WM_TIMER, 3, 0);
  wnd.SetWindowText("static text");
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived timer 3", "text static text"}));
  char text[32];
  GetWindowText(hWnd, text, sizeof text);
  EXPECT_STREQ(text, "static text");  // the control's own procedure still ran
  // Detaching gives the control its own procedure back and returns the handle, so the window is
  // destroyed without wnd being attached to it.
  DestroyWindow(wnd.UnsubclassWindow());
}

// A frame, view, document and application that each handle some of the test commands.
class CRouteDoc : public CDocument {
  DECLARE_DYNCREATE(CRouteDoc)
 protected:
  // Also handles the view's command. Should the view ever be passed over, "doc" would appear in
  // the log instead of "view".
  void OnView() { g_log.push_back("doc"); }
  void OnDoc() { g_log.push_back("doc"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)
BEGIN_MESSAGE_MAP(CRouteDoc, CDocument)
ON_COMMAND(ID_TEST_VIEW, OnView)
ON_COMMAND(ID_TEST_DOC, OnDoc)
END_MESSAGE_MAP()

class CRouteView : public CView {
  DECLARE_DYNCREATE(CRouteView)
 public:
  // Static because the framework creates the view, so a test can set it without having the object.
  // It outlives each test and is reset in SetUp.
  static inline BOOL s_bViewEnabled = TRUE;

 protected:
  void OnView() { g_log.push_back("view"); }
  // Asked both before the menu opens and before the command runs, so one flag controls the look of
  // the item and whether it works.
  void OnUpdateView(CCmdUI* pCmdUI) { pCmdUI->Enable(s_bViewEnabled); }
  void OnUpdateLabel(CCmdUI* pCmdUI) { pCmdUI->SetText("Re&labelled"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteView, CView)
BEGIN_MESSAGE_MAP(CRouteView, CView)
ON_COMMAND(ID_TEST_VIEW, OnView)
ON_UPDATE_COMMAND_UI(ID_TEST_VIEW, OnUpdateView)
ON_UPDATE_COMMAND_UI(ID_TEST_LABEL, OnUpdateLabel)
END_MESSAGE_MAP()

class CRouteFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CRouteFrame)
 protected:
  // The frame takes the commands of the view and the document too, which lets the test show that
  // it comes after them.
  void OnView() { g_log.push_back("frame"); }
  void OnDoc() { g_log.push_back("frame"); }
  void OnFrame() { g_log.push_back("frame"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CRouteFrame, CFrameWnd)
ON_COMMAND(ID_TEST_VIEW, OnView)
ON_COMMAND(ID_TEST_DOC, OnDoc)
ON_COMMAND(ID_TEST_FRAME, OnFrame)
END_MESSAGE_MAP()

class CRouteApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    AddDocTemplate(new CSingleDocTemplate(IDR_MAIN, RUNTIME_CLASS(CRouteDoc), RUNTIME_CLASS(CRouteFrame),
                                          RUNTIME_CLASS(CRouteView)));
    OnFileNew();
    return TRUE;
  }

 protected:
  // Takes the whole range from ID_TEST_VIEW to ID_TEST_APP, so the application would log a command
  // in it that no earlier target took.
  void OnTestCommand(UINT) { g_log.push_back("app"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRouteApp, CWinApp)
ON_COMMAND_RANGE(ID_TEST_VIEW, ID_TEST_APP, OnTestCommand)
END_MESSAGE_MAP()

class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerResources();
    // The log and the flag are globals and would otherwise carry over from the test before.
    g_log.clear();
    CRouteView::s_bViewEnabled = TRUE;
    app = std::make_unique<CRouteApp>();
    ASSERT_TRUE(AfxWinInit(kInstance, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    ASSERT_TRUE(app->InitInstance());
    frame = static_cast<CFrameWnd*>(app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    // The window may already be gone; if not, it must go before the application object does.
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    app.reset();
    pump();
  }
  std::unique_ptr<CRouteApp> app;
  CFrameWnd* frame = nullptr;
};

TEST_F(RoutingTest, CommandsGoToTheViewThenTheDocumentThenTheFrameThenTheApplication) {
  struct Case {
    UINT id;
    const char* handler;
  };
  for (Case c : {Case{ID_TEST_VIEW, "view"}, Case{ID_TEST_DOC, "doc"}, Case{ID_TEST_FRAME, "frame"},
                 Case{ID_TEST_APP, "app"}, Case{ID_TEST_ORPHAN, nullptr}}) {
    SCOPED_TRACE(c.id);
    g_log.clear();
    frame->SendMessage(WM_COMMAND, c.id, 0);
    // Exactly one entry means that routing stops at the first handler. The orphan command has none
    // and must leave the log empty.
    EXPECT_EQ(g_log, c.handler ? std::vector<std::string>{c.handler} : std::vector<std::string>{});
  }
}

TEST_F(RoutingTest, ADisabledCommandDoesNotRunFromTheMenuOrAKey) {
  CRouteView::s_bViewEnabled = FALSE;
  // The view has a handler for this command, but its update handler is consulted first and
  // disables it. The command must not fall through to the document either, which handles it too.
  frame->SendMessage(WM_COMMAND, ID_TEST_VIEW, 0);                 // menu
  frame->SendMessage(WM_COMMAND, ID_TEST_VIEW, MAKELPARAM(0, 1));  // accelerator
  EXPECT_TRUE(g_log.empty());
  CRouteView::s_bViewEnabled = TRUE;
  frame->SendMessage(WM_COMMAND, ID_TEST_VIEW, MAKELPARAM(0, 1));
  EXPECT_EQ(g_log, std::vector<std::string>{"view"});
}

TEST_F(RoutingTest, TheMenuIsUpdatedBeforeItOpens) {
  HMENU hTest = GetSubMenu(GetMenu(frame->m_hWnd), 1);
  ASSERT_NE(hTest, nullptr);
  // Either bit makes an item unusable, so both are kept and 0 means enabled.
  auto state = [&](UINT id) { return GetMenuState(hTest, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED); };
  CRouteView::s_bViewEnabled = FALSE;
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hTest), MAKELPARAM(1, FALSE));
  EXPECT_NE(state(ID_TEST_VIEW), 0u);  // its update handler disabled it
  EXPECT_EQ(state(ID_TEST_DOC), 0u);   // handled, no update handler
  EXPECT_EQ(state(ID_TEST_APP), 0u);
  EXPECT_NE(state(ID_TEST_ORPHAN), 0u);  // nobody handles it
  char text[64] = {0};
  GetMenuString(hTest, ID_TEST_LABEL, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Re&labelled");
  CRouteView::s_bViewEnabled = TRUE;
  // The state is worked out again each time the popup opens, so an item disabled once comes back
  // when its flag does.
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hTest), MAKELPARAM(1, FALSE));
  EXPECT_EQ(state(ID_TEST_VIEW), 0u);
}

TEST_F(RoutingTest, AcceleratorsOfTheFrameReachTheView) {
  CWnd* pView = frame->GetActiveView();
  ASSERT_NE(pView, nullptr);
  // The key press is addressed to the view, as it would be when the view has the focus, yet the
  // accelerator belongs to the frame.
  MSG msg{pView->m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {}};
  // A true result says the key was used up as an accelerator. The command is sent at once, so the
  // log can be read without pumping messages.
  EXPECT_TRUE(app->PreTranslateMessage(&msg));
  EXPECT_EQ(g_log, std::vector<std::string>{"view"});
}

}  // namespace
