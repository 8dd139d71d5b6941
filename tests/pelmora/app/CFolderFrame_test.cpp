// The main frame: its placement saved and restored, the splash window, desktop-settings changes,
// closing as a program and as the shell, and launching Program Manager.
#include "pelmora/app/CFolderFrame.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QColor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QImage>

#include "host/task.h"
#include "pelmora/model/CFolderDoc.h"
#include "tests/support/child_process.h"
#include "tests/support/dde_peers.h"
#include "tests/support/pelmora_app.h"

using namespace pelmoratest;

namespace {

std::string profile(const char* key) {
  char value[64];
  GetPrivateProfileString("Window", key, "<none>", value, sizeof value, "PELMORA.INI");
  return value;
}

WINDOWPLACEMENT placementOf(CWnd* pWnd) {
  // The length member has to hold the structure's size before the placement is asked for, as Win32
  // requires.
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  pWnd->GetWindowPlacement(&wp);
  return wp;
}

// Joins the edges into one string, such as "40,30,540,430" for a 500 by 400 window at 40,30, so a
// failed comparison prints both rectangles whole.
std::string normalRect(const WINDOWPLACEMENT& wp) {
  const auto& r = wp.rcNormalPosition;
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The splash windows on screen: top-level windows made from template 104.
std::vector<HWND> splashWindows() {
  std::vector<HWND> found;
  // IsWindow comes first so that the template id is only asked of a handle that still names a
  // window.
  for (HWND hwnd : user::automation::topLevelWindows())
    if (IsWindow(hwnd) && user::automation::dialogTemplateId(hwnd) == static_cast<int>(IDD_SPLASH))
      found.push_back(hwnd);
  return found;
}

using FolderFrameTest = AppTest;

TEST_F(FolderFrameTest, PlacementIsSavedAtTheEndAndRestoredAtTheNextStart) {
  struct Case {
    // The two values can differ: SW_MINIMIZE is 6, but a minimised window reports
    // SW_SHOWMINIMIZED, 2, and it is the reported one that must be in the profile.
    int show;  // how the window is left
    WORD showCmd;
  };
  bool first = true;
  for (Case c : {Case{SW_SHOWNORMAL, SW_SHOWNORMAL}, Case{SW_MAXIMIZE, SW_SHOWMAXIMIZED},
                 Case{SW_MINIMIZE, SW_SHOWMINIMIZED}}) {
    SCOPED_TRACE(c.show);
    // std::exchange yields the old value, so the first pass uses the fixture gtest has set up.
    // Each later pass needs a new one, because the pass before destroyed and restarted the frame.
    if (!std::exchange(first, false)) {
      TearDown();
      SetUp();
    }
    // A null key deletes the whole section, so the frame starts without the placement the last
    // case saved.
    WritePrivateProfileString("Window", nullptr, nullptr, "PELMORA.INI");
    start();
    frame()->MoveWindow(40, 30, 500, 400);
    frame()->ShowWindow(c.show);
    pump();
    WINDOWPLACEMENT saved = placementOf(frame());
    EXPECT_EQ(saved.showCmd, c.showCmd);
    // Destroying the frame is what writes the five keys, so the placement to compare with had to
    // be taken before this.
    frame()->DestroyWindow();  // the end of the program
    EXPECT_EQ(profile("ShowCommand"), std::to_string(c.showCmd));
    EXPECT_EQ(profile("Left"), std::to_string(saved.rcNormalPosition.left));
    EXPECT_EQ(profile("Top"), std::to_string(saved.rcNormalPosition.top));
    EXPECT_EQ(profile("Right"), std::to_string(saved.rcNormalPosition.right));
    EXPECT_EQ(profile("Bottom"), std::to_string(saved.rcNormalPosition.bottom));

    restart();
    WINDOWPLACEMENT restored = placementOf(frame());
    EXPECT_EQ(restored.showCmd, c.showCmd);
    EXPECT_EQ(frame()->IsZoomed(), c.show == SW_MAXIMIZE);
    EXPECT_EQ(frame()->IsIconic(), c.show == SW_MINIMIZE);
    EXPECT_EQ(normalRect(restored), normalRect(saved));
    // Restoring a maximised or minimised window gives the saved normal rectangle.
    frame()->ShowWindow(SW_RESTORE);
    pump();
    EXPECT_EQ(placementOf(frame()).showCmd, SW_SHOWNORMAL);
    CRect rc;
    frame()->GetWindowRect(&rc);
    EXPECT_EQ(rc.left, saved.rcNormalPosition.left);
    EXPECT_EQ(rc.top, saved.rcNormalPosition.top);
  }
}

TEST_F(FolderFrameTest, ShowingTheFrameAgainRestoresNothingAndShowsNoSplash) {
  start();
  ASSERT_EQ(splashWindows().size(), 1u);
  // The splash of the first showing is removed, so one found at the end could only come from the
  // second showing.
  frame()->m_wndSplash.DestroyWindow();
  // 3 is SW_SHOWMAXIMIZED: if showing the frame read the profile again, the frame would come up
  // zoomed and the check below would fail.
  WritePrivateProfileString("Window", "ShowCommand", "3", "PELMORA.INI");
  frame()->ShowWindow(SW_HIDE);
  frame()->ShowWindow(SW_SHOW);
  pump();
  EXPECT_FALSE(frame()->IsZoomed());
  EXPECT_TRUE(splashWindows().empty());
}

TEST_F(FolderFrameTest, TheSplashIsButtonFaceGreyAndGoesAtItsSecondTick) {
  start();
  std::vector<HWND> splashes = splashWindows();
  ASSERT_EQ(splashes.size(), 1u);
  CSplashWnd& splash = frame()->m_wndSplash;
  EXPECT_EQ(splash.m_hWnd, splashes[0]);
  EXPECT_EQ(splash.m_nTicks, 2);
  EXPECT_EQ(GetWindow(splash.m_hWnd, GW_OWNER), frame()->m_hWnd);
  RECT rcSplash, rcMain;
  GetWindowRect(splash.m_hWnd, &rcSplash);
  GetWindowRect(frame()->m_hWnd, &rcMain);
  // The tolerance of 1 allows for the halves lost in the integer divisions.
  EXPECT_NEAR((rcSplash.left + rcSplash.right) / 2, (rcMain.left + rcMain.right) / 2, 1);

  // Dialogs have window colours, the splash the button face.
  const std::string shot = testsupport::rootDir() + "/splash.png";
  ASSERT_TRUE(user::automation::captureWindow(splash.m_hWnd, shot));
  QImage image(QString::fromStdString(shot));
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(QColor(image.pixel(image.width() - 4, image.height() - 4)),
            QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
  // If the two colours were equal, the pixel check above could not tell a splash in button face
  // from one in window colour.
  EXPECT_NE(face, GetSysColor(COLOR_WINDOW));

  // The ticks are sent by hand, so the test need not wait for the timer: the first takes the count
  // from 2 to 1, the second destroys the window. The handle kept in splashes is needed for the
  // last check, since m_hWnd is null by then.
  splash.SendMessage(WM_TIMER, 1, 0);
  EXPECT_EQ(splash.m_nTicks, 1);
  EXPECT_TRUE(IsWindow(splashes[0]));
  splash.SendMessage(WM_TIMER, 1, 0);
  EXPECT_FALSE(IsWindow(splashes[0]));
  EXPECT_EQ(splash.m_hWnd, nullptr);
  EXPECT_TRUE(IsWindow(frame()->m_hWnd));
}

class DesktopChangeTest : public AppTest {
 protected:
  // Leaves a laid-out grid with nothing to repaint. Without the ValidateRect, an update area left
  // from the start could be taken for the effect of a settings message.
  void SetUp() override {
    AppTest::SetUp();
    start();
    for (int i = 0; i < 12; ++i) addItem("item " + std::to_string(i));
    frame()->MoveWindow(0, 0, 640, 480);
    pump();
    columns = view()->m_nColumns;
    ValidateRect(view()->m_hWnd, nullptr);
  }
  bool changed() const { return app->m_sizeIconSpacing.cx == 150; }
  int columns = 0;
};

TEST_F(DesktopChangeTest, OnlyTheDesktopSectionReLaysTheGrid) {
  CRect rcClient;
  view()->GetClientRect(&rcClient);
  ASSERT_EQ(columns, rcClient.right / 75);
  // The new settings are in place before any message goes out, so a frame that reacted to the
  // wrong section would pick up 150 and be caught by changed().
  setDesktop("IconSpacing", "150");
  setDesktop("IconTitleSize", "14");
  // The section name is matched with its case, so "desktop" is not "Desktop". The cast gives the
  // null the same type as the literals, without which the list's type could not be deduced.
  for (const char* section : {"desktop", "Colors", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(section ? section : "NULL");
    frame()->SendMessage(WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(section));
    EXPECT_FALSE(changed());
    EXPECT_EQ(view()->m_nColumns, columns);
    EXPECT_FALSE(GetUpdateRect(view()->m_hWnd, nullptr, FALSE));
  }
  frame()->SendMessage(WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("Desktop"));
  EXPECT_TRUE(changed());
  LOGFONT lf;
  SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0);
  EXPECT_EQ(app->m_lfIconTitle.lfHeight, lf.lfHeight);
  view()->GetClientRect(&rcClient);
  // Twice the spacing gives about half the columns: a client 630 wide goes from 630 / 75 = 8 to
  // 630 / 150 = 4.
  EXPECT_EQ(view()->m_nColumns, rcClient.right / 150);
  CRect rcUpdate;
  EXPECT_TRUE(GetUpdateRect(view()->m_hWnd, &rcUpdate, FALSE));
  EXPECT_EQ(rcUpdate, rcClient);
}

TEST_F(DesktopChangeTest, TheDesktopSettingsProgramReachesTheFrame) {
  testsupport::ChildProcess settings(
      {testsupport::binDir() + "/pelmora-desktop", "IconSpacing=150", "IconVerticalSpacing=90"});
  EXPECT_EQ(settings.wait(), 0);
  // The change comes from another process, so its message arrives only while this one pumps; the
  // program's exit alone does not mean the frame has handled it.
  EXPECT_TRUE(pumpUntil([&] { return app->m_sizeIconSpacing.cy == 90; }));
  EXPECT_EQ(app->m_sizeIconSpacing.cx, 150);
  CRect rcClient;
  view()->GetClientRect(&rcClient);
  EXPECT_EQ(view()->m_nColumns, rcClient.right / 150);
}

// Closing: the exit entry, Alt+F4 and the system menu all close the main window.
class CloseTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Set before the start, so that ending the session adds to a counter instead of ending the
    // test process.
    host::setProcessEnder([this] { ++ended; });
    start();
  }
  // Answers the Exit Windows dialog with the button, recording what was shown.
  void answerExitWindows(int button) {
    // The handler is kept in a member so that it outlives this call and answers each later dialog;
    // a second call replaces it.
    dialogs = std::make_unique<user::automation::ScopedDialogHandler>([this, button](HWND dlg) {
      shown.push_back(user::automation::dialogTemplateId(dlg));
      EXPECT_TRUE(user::automation::pressButton(dlg, button));
    });
  }
  int ended = 0;
  std::vector<int> shown;
  std::unique_ptr<user::automation::ScopedDialogHandler> dialogs;
};

TEST_F(CloseTest, OutsideShellModeClosingAsksToSaveThenEndsTheProgram) {
  // The test program runs alone and so starts as the shell; the mode is switched off by hand to
  // reach the ordinary way of closing.
  app->m_bShellMode = FALSE;
  addItem("unsaved");
  {
    BoxAnswers boxes({IDCANCEL});
    frame()->SendMessage(WM_CLOSE);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Save Changes to Untitled?");
    EXPECT_NE(app->m_pMainWnd, nullptr);
  }
  BoxAnswers boxes({IDNO});
  frame()->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  // Outside shell mode the window goes without the process ender being called, which belongs to
  // the end of a session.
  EXPECT_EQ(ended, 0);
}

TEST_F(CloseTest, InShellModeEveryWayOfClosingAsksToExitWindowsAndCancelKeepsAll) {
  ASSERT_TRUE(app->m_bShellMode);
  answerExitWindows(IDCANCEL);
  BoxAnswers boxes;
  frame()->SendMessage(WM_CLOSE);
  frame()->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
  frame()->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  const int exitWindows = static_cast<int>(IDD_EXIT_WINDOWS);
  EXPECT_EQ(shown, std::vector<int>({exitWindows, exitWindows, exitWindows}));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(ended, 0);
  EXPECT_NE(app->m_pMainWnd, nullptr);
  EXPECT_TRUE(frame()->IsWindowVisible());
}

TEST_F(CloseTest, InShellModeCancellingTheSavePromptKeepsTheSession) {
  addItem("unsaved");
  // The exit dialog is agreed to, and the save prompt that follows is cancelled: the later answer
  // must still stop the whole exit.
  answerExitWindows(IDOK);
  BoxAnswers boxes({IDCANCEL});
  frame()->SendMessage(WM_CLOSE);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Save Changes to Untitled?");
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(doc()->IsModified());
  EXPECT_EQ(host::taskNames().value().size(), 1u);  // still a task of the session
}

TEST_F(CloseTest, InShellModeOkEndsTheSession) {
  addItem("unsaved");
  answerExitWindows(IDOK);
  BoxAnswers boxes({IDNO});
  frame()->SendMessage(WM_CLOSE);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  // The ender ran exactly once, and the program has given up its task name.
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(host::taskNames().value().empty());
  // The end of the session closed the window, which saved its placement on the way.
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  EXPECT_EQ(profile("ShowCommand"), "1");
}

// What a session manager sends at logout: the program ends as at the end of the session,
// asking nothing, and keeps its placement and its recent folders.
TEST_F(CloseTest, TerminationSignalsKeepPlacementAndRecentFolders) {
  for (int signo : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signo);
    if (signo != SIGTERM) {
      TearDown();
      SetUp();
    }
    // TearDown and SetUp run on the same fixture object, so the count of the first signal would
    // otherwise carry over into the second pass.
    ended = 0;
    // Both sections are emptied so that the values checked below can only have been written in
    // this pass.
    WritePrivateProfileString("Window", nullptr, nullptr, "PELMORA.INI");
    WritePrivateProfileString("Recent File List", nullptr, nullptr, "PELMORA.INI");
    {
      CFolderDoc folder;
      ASSERT_TRUE(folder.OnSaveDocument("C:\\KEPT.FOL"));
    }
    ASSERT_NE(app->OpenDocumentFile("C:\\KEPT.FOL"), nullptr);
    // The unsaved item would bring up the save prompt on an ordinary close, which gives the check
    // that no box appeared its meaning.
    addItem("unsaved");
    BoxAnswers boxes;
    ASSERT_EQ(::raise(signo), 0);
    // The signal does not end the program inside raise; that may happen only once events are
    // served, so the test pumps until the ender is called.
    pumpUntil([&] { return ended > 0; }, 5000);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(boxes.boxes.empty()) << "nothing is asked";
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(profile("ShowCommand"), "1");
    char recent[64];
    GetPrivateProfileString("Recent File List", "File1", "<none>", recent, sizeof recent, "PELMORA.INI");
    EXPECT_STREQ(recent, "C:\\KEPT.FOL");
  }
}

TEST_F(CloseTest, InShellModeAProgramThatRefusesKeepsThePelmoraGoing) {
  const std::string log = testsupport::makeTempDir("task") + "/log";
  testsupport::ChildProcess refuser({testsupport::binDir() + "/pelmora-test-task", "task", "no", log});
  // The shell mode was settled at the start, before this second task existed. Waiting for "ready"
  // makes sure the task is there to be asked when the frame closes.
  ASSERT_EQ(refuser.readLine(), "ready");
  answerExitWindows(IDOK);
  frame()->SendMessage(WM_CLOSE);
  // The log holds the query alone: the task was asked, refused, and was told nothing further.
  EXPECT_EQ(testsupport::readFile(log), "query\n");
  EXPECT_EQ(ended, 0);
  EXPECT_NE(app->m_pMainWnd, nullptr);
  EXPECT_EQ(host::taskNames().value().size(), 2u);
}

TEST_F(FolderFrameTest, LaunchProgramManagerStartsIt) {
  start();
  const QString name = QStringLiteral("org.pelmora.Dde.PROGMAN");
  frame()->SendMessage(WM_COMMAND, ID_FILE_LAUNCH_PROGMAN, 0);
  bool serving = false;
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  // The assignment is intended: it stores the last answer for the assertion below and also ends
  // the wait.
  pumpUntil([&] { return serving = bus->isServiceRegistered(name).value(); }, 10000);
  ASSERT_TRUE(serving);
  // The frame started this program, not a ChildProcess, so the test has to end it itself, through
  // the process id the bus gives for the service.
  kill(static_cast<pid_t>(bus->servicePid(name).value()), SIGTERM);
}

}  // namespace
