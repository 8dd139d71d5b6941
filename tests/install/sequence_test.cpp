// The installation sequence against the real Program Manager stand-in on the test's private
// bus: registration entries, the group and item commands in order, the read-me, ExitRun, the
// restart offers, and whole runs from start-up to the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "host/task.h"
#include "install/CInstallWnd.h"
#include "install/CSetupSection.h"
#include "kernel/kernel.h"
#include "progman/CProgmanLink.h"
#include "shell/shell.h"
#include "tests/install/setup_app.h"
#include "tests/support/child_process.h"
#include "tests/support/dde_peers.h"

namespace {

namespace fs = std::filesystem;
using installtest::DialogAnswers;
using installtest::hostPathOf;
using installtest::Press;
using installtest::SetupAppTest;
using testsupport::BoxAnswers;

// The commands the stand-in received, as sent (its journal escapes backslashes and the NUL).
std::vector<std::string> Commands(const testsupport::ProgmanPeer& peer) {
  // Turns each journal line back into the command's own text: a backslash is dropped and the
  // character after it is kept, so a journalled C:\\TOOLS] gives C:\TOOLS]. The order of the
  // journal is kept, and tests rely on it when they compare whole lists.
  std::vector<std::string> commands;
  for (const std::string& line : peer.received()) {
    std::string command;
    for (std::size_t i = 0; i < line.size(); i++) {
      // A backslash at the very end of a line has no partner and is copied as it stands.
      if (line[i] == '\\' && i + 1 < line.size()) {
        char next = line[++i];
        // An escaped 0 is the closing NUL, so the command ends here. A real backslash before a 0
        // does not end it, because that backslash is journalled doubled and the pair is used up
        // first.
        if (next == '0') break;
        command += next;
      } else {
        command += line[i];
      }
    }
    commands.push_back(command);
  }
  return commands;
}

// Reads the default value of a key under HKEY_CLASSES_ROOT. A failed query gives "(none)", which
// keeps a key that was never written apart from one with an empty value.
std::string RegValue(const char* pszKey) {
  char sz[256] = "";
  // RegQueryValue takes the buffer size in cb and writes the length back into it, so it has to be
  // set before the call.
  LONG cb = sizeof sz;
  if (RegQueryValue(HKEY_CLASSES_ROOT, pszKey, sz, &cb) != ERROR_SUCCESS) return "(none)";
  return sz;
}

// Processes of the Program Manager stand-in started for this test's root, other than `except`.
std::vector<pid_t> StandInsOfThisRoot(pid_t except) {
  std::vector<pid_t> pids;
  const std::string root = "PELMORA_ROOT=" + testsupport::rootDir();
  for (const auto& entry : fs::directory_iterator("/proc")) {
    pid_t pid = static_cast<pid_t>(std::atoi(entry.path().filename().c_str()));
    if (pid <= 0 || pid == except) continue;
    std::string cmdline = testsupport::readFile(entry.path() / "cmdline");
    std::string environ = testsupport::readFile(entry.path() / "environ");
    // Entries in environ end with a NUL. Searching with it included makes the match exact at the
    // end: a root /tmp/a does not match a process whose root is /tmp/ab.
    if (cmdline.find("pelmora-progman") != std::string::npos &&
        environ.find(root + '\0') != std::string::npos)
      pids.push_back(pid);
  }
  return pids;
}

// Fixture for tests that want a Program Manager already there. The peer is a member, so it is
// started before the test body and lives until after TearDown, which is what lets the wait below
// count on it.
class SequenceTest : public SetupAppTest {
 protected:
  // A second stand-in that the sequence started ends once it finds the first one serving; the
  // first stays until then, so that no stand-in outlives the test.
  void TearDown() override {
    SetupAppTest::TearDown();
    // Waits at most about 5 seconds (500 times 10 ms) and then goes on without failing the test.
    // The peer's own pid is left out, or the loop would always run to its limit while the peer is
    // alive.
    for (int i = 0; i < 500 && !StandInsOfThisRoot(peer.pid()).empty(); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  testsupport::ProgmanPeer peer;
};

// One row of the command table: a script and the exact commands that it must lead to.
struct CommandCase {
  const char* name;
  const char* sections;  // the script's parts, from "[Parameters]" on
  // Written as Commands returns them, with single backslashes and no closing NUL.
  std::vector<std::string> commands;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class ProgmanCommands : public SequenceTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ProgmanCommands, AreSentInOrder) {
  ASSERT_TRUE(peer.serving());
  useScript(GetParam().sections);
  // This is the directory that %O stands for in the scripts, hence C:\TOOLS in the expected
  // commands.
  setDestination("C:\\TOOLS");
  BoxAnswers boxes;
  EXPECT_TRUE(app->UpdateProgman());
  EXPECT_TRUE(boxes.boxes.empty());
  // Comparing the whole list checks order and number too, so an extra or repeated command fails
  // the case.
  EXPECT_EQ(Commands(peer), GetParam().commands);
}

// The working directory is AddItem's seventh field, so FiveFields expects two position fields
// before it. An icon file without an index gets 65535, but with no icon file neither field is
// sent. The empty AddItem3 sends nothing, so a count of 3 gives two commands. The comma in "Read
// Me, Please" does not split the name. In the last case part A has no AddGroup, so its item is
// dropped, while its DeleteGroup is still sent and part B goes on as usual.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgmanCommands,
    ::testing::Values(
        CommandCase{"FiveFields",
                    "[Parameters]\nSectionCount=1\nSection1=A\n[A]\nAddGroup=Tools\nAddItemCount=1\n"
                    "AddItem1=%O\\TOOL.EXE,Tool,%O\\TOOL.EXE,0,%O\n",
                    {"[CreateGroup(Tools)]", "[ShowGroup(Tools,1)]",
                     "[AddItem(C:\\TOOLS\\TOOL.EXE,Tool,C:\\TOOLS\\TOOL.EXE,0,30000,30000,C:\\TOOLS)]"}},
        CommandCase{"NoIconIndexSends65535",
                    "[Parameters]\nSectionCount=1\nSection1=A\n[A]\nAddGroup=Tools\nAddItemCount=1\n"
                    "AddItem1=%O\\TOOL.EXE,Tool,%O\\TOOL.EXE\n",
                    {"[CreateGroup(Tools)]", "[ShowGroup(Tools,1)]",
                     "[AddItem(C:\\TOOLS\\TOOL.EXE,Tool,C:\\TOOLS\\TOOL.EXE,65535)]"}},
        CommandCase{"NameAndCommandOnly",
                    "[Parameters]\nSectionCount=1\nSection1=A\n[A]\nAddGroup=Tools\nAddItemCount=3\n"
                    "AddItem1=%O\\TOOL.EXE,Tool\nAddItem2=NOTEPAD.EXE\nAddItem3=\n",
                    {"[CreateGroup(Tools)]", "[ShowGroup(Tools,1)]", "[AddItem(C:\\TOOLS\\TOOL.EXE,Tool)]",
                     "[AddItem(NOTEPAD.EXE)]"}},
        CommandCase{"OldGroupDeletedFirstThenOldItems",
                    "[Parameters]\nSectionCount=1\nSection1=A\n[A]\nAddGroup=Tools\nDeleteGroup=Old Tools\n"
                    "DeleteItemCount=1\nDeleteItem1=Read Me, Please\nAddItemCount=1\nAddItem1=A.EXE,A\n",
                    {"[DeleteGroup(Old Tools)]", "[CreateGroup(Tools)]", "[ShowGroup(Tools,1)]",
                     "[DeleteItem(Read Me, Please)]", "[AddItem(A.EXE,A)]"}},
        CommandCase{
            "PartWithoutGroupSendsOnlyItsDeleteGroup",
            "[Parameters]\nSectionCount=2\nSection1=A\nSection2=B\n[A]\nDeleteGroup=Old\nAddItemCount=1\n"
            "AddItem1=A.EXE,A\n[B]\nAddGroup=Tools\nAddItemCount=1\nAddItem1=B.EXE,B\n",
            {"[DeleteGroup(Old)]", "[CreateGroup(Tools)]", "[ShowGroup(Tools,1)]", "[AddItem(B.EXE,B)]"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, DeselectedOptionalPartWritesNothing) {
  ASSERT_TRUE(peer.serving());
  useScript(
      "[Parameters]\nSectionCount=1\nSection1=B\n[B]\nIsOptional=1\nAddGroup=Extra\nAddItemCount=1\n"
      "AddItem1=B.EXE,B\nRegCount=1\nReg1=.xyz,XyzDocument\n");
  setDestination("C:\\APP");
  // The part exists only once the script has been read, so this has to follow useScript.
  app->GetFirstSection()->m_bSelected = FALSE;
  // Skipping a part is no failure: both steps still return TRUE and simply leave no trace.
  EXPECT_TRUE(app->WriteRegistration());
  EXPECT_TRUE(app->UpdateProgman());
  EXPECT_TRUE(Commands(peer).empty());
  EXPECT_EQ(RegValue(".xyz"), "(none)");
}

// With no Program Manager running, the sequence starts the stand-in through PROGMAN.EXE and its
// commands reach it once it serves.
TEST_F(SetupAppTest, ProgramManagerIsStartedWhenAbsent) {
  // Built on SetupAppTest rather than SequenceTest, because that fixture's peer would already be
  // serving and nothing would need to be started.
  useScript(
      "[Parameters]\nSectionCount=1\nSection1=A\n[A]\nAddGroup=Started Tools\nAddItemCount=1\n"
      "AddItem1=A.EXE,A\n");
  setDestination("C:\\APP");
  ASSERT_TRUE(StandInsOfThisRoot(0).empty());
  struct EndStandIns {
    ~EndStandIns() {
      for (pid_t pid : StandInsOfThisRoot(0)) kill(pid, SIGTERM);
    }
  } endStandIns;
  BoxAnswers boxes;
  EXPECT_TRUE(app->UpdateProgman());
  EXPECT_TRUE(boxes.boxes.empty());
  CStringArray groups;
  CProgmanLink link;
  EXPECT_TRUE(link.GetGroupNames(groups));
  ASSERT_EQ(groups.GetSize(), 1);
  EXPECT_EQ(groups[0], "Started Tools");
}

TEST_F(SequenceTest, RegistrationEntriesAreWrittenWithTheirMacrosExpanded) {
  useScript(
      "[Parameters]\nSectionCount=1\nSection1=A\n[A]\nRegCount=3\nReg1=.xyz,XyzDocument\n"
      "Reg2=XyzDocument\\shell\\open\\command,%O\\APP.EXE %%1\nReg3=XyzDocument,Xyz Document,ignored\n");
  setDestination("C:\\APP");
  EXPECT_TRUE(app->WriteRegistration());
  EXPECT_EQ(RegValue(".xyz"), "XyzDocument");
  // %O becomes the destination, while the doubled percent sign comes out as a single one, leaving
  // the %1 that the shell fills in when it opens a document.
  EXPECT_EQ(RegValue("XyzDocument\\shell\\open\\command"), "C:\\APP\\APP.EXE %1");
  // The third field of Reg3 is not made part of the value.
  EXPECT_EQ(RegValue("XyzDocument"), "Xyz Document");
  // Looks at the file itself, so the entry must have been stored and not just be readable through
  // the API.
  std::string regdat = testsupport::readFile(hostPathOf("C:\\WINDOWS\\REG.DAT"));
  EXPECT_NE(regdat.find("HKEY_CLASSES_ROOT\\.xyz = XyzDocument"), std::string::npos) << regdat;
}

TEST_F(SetupAppTest, ProgramManagerThatCannotStartIsReportedOnceAndTheRunSucceeds) {
  // PROGMAN.EXE is no program any more.
  std::string progman = hostPathOf("C:\\WINDOWS\\PROGMAN.EXE");
  fs::remove(progman);
  testsupport::writeFile(progman, "not a program");
  // Without an execute bit the system refuses to start the file, whatever its content.
  chmod(progman.c_str(), 0644);
  onDisk("INSTALL.INF",
         installtest::dosText(
             "[Display]\nMessageBoxTitle=Setup\n[Parameters]\nDirectory=C:\\TOOLS\nSectionCount=1\n"
             "Section1=A\n[A]\nDirectory=%O\nAddGroup=Tools\n"));
  BoxAnswers boxes;
  DialogAnswers dialogs;
  EXPECT_TRUE(app->InitInstance());
  // One box only, although a group takes both a create and a show command. This is an ASSERT
  // because the lines below index the first box.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Cannot load Program Manager!");
  EXPECT_EQ(boxes.boxes[0].caption, "Setup");
  EXPECT_EQ(boxes.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
  // The run still closes with Setup Success. No read-me or restart dialog is expected, as the disk
  // has no INSTALL.TXT and the script sets no RebootLevel.
  EXPECT_EQ(dialogs.shown, (std::vector<int>{IDD_WELCOME, IDD_DESTINATION, IDD_SETUP_SUCCESS}));
}

TEST_F(SetupAppTest, TheReadMeShowsItsFirst30000Bytes) {
  onDisk("INSTALL.TXT", std::string(40000, 'r'));
  app->m_strReadTitle = "Read Me First";
  // A length that cannot occur, so the check below fails if the dialog's callback never runs.
  int nLength = -1;
  std::string caption;
  // The callback runs while the dialog is open. It has to read the text length and caption before
  // it presses OK, since the controls go away with the dialog.
  DialogAnswers dialogs({[&](HWND dlg) {
    nLength = GetWindowTextLength(GetDlgItem(dlg, IDC_READ_TEXT));
    char sz[64];
    GetWindowText(dlg, sz, sizeof sz);
    caption = sz;
    user::automation::pressButton(dlg, IDOK);
  }});
  app->ShowReadme();
  EXPECT_EQ(dialogs.shown, (std::vector<int>{IDD_READ}));
  EXPECT_EQ(nLength, 30000);
  EXPECT_EQ(caption, "Read Me First");
}

TEST_F(SetupAppTest, NoReadMeShowsNothing) {
  DialogAnswers dialogs;
  app->ShowReadme();
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SetupAppTest, TheExitRunProgramIsStarted) {
  std::string marker = testsupport::rootDir() + "/exitrun-ran";
  // The script writes its working directory into the marker, so the file's existence shows that
  // the program ran and its content shows where.
  std::string program = onDisk("DONE.SH", "#!/bin/sh\npwd > '" + marker + "'\n");
  chmod(program.c_str(), 0755);
  onDisk("INSTALL.INF", installtest::dosText("[Parameters]\nExitRun=%I\\DONE.SH\n"));
  CString strScript = app->GetCompanionFile("INF");
  app->ReadParameters(strScript);
  app->SetupDirectories();
  // Takes no path: what to run comes from the ExitRun entry, which the calls above have read into
  // the application.
  app->RunExitProgram();
  // The program runs on its own beside the test, so its marker is polled for, for about 5 seconds
  // at most.
  for (int i = 0; i < 500 && !fs::exists(marker); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(marker));
  // its working directory is the directory it lies in
  std::string cwd;
  // The shell creates the marker when it opens the redirection, before pwd has written to it. The
  // file can therefore exist and still be empty, which this second wait allows for.
  for (int i = 0; i < 100 && cwd.empty(); i++) {
    cwd = testsupport::readFile(marker);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Both sides are made canonical so that symbolic links in either path do not matter. The newline
  // that pwd adds is cut off first.
  EXPECT_EQ(fs::canonical(cwd.substr(0, cwd.find('\n'))), fs::canonical(installtest::diskDir()));
}

// Shared by the two restart suites below. An empty shown list means that the level makes no offer.
struct RestartCase {
  const char* name;
  int nLevel;
  std::vector<int> shown;
  // The default lets the rows of RestartOffer leave this out, since a declined offer starts
  // nothing.
  const char* started = "";  // what the accepted offer starts: the shell again, or the reboot command
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class RestartOffer : public SetupAppTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartOffer, ContinueGoesOn) {
  app->m_nRebootLevel = static_cast<SHORT>(GetParam().nLevel);
  // For the levels that make no offer this answer is simply left unused.
  DialogAnswers dialogs({Press(IDCANCEL)});
  app->OfferRestart();
  EXPECT_EQ(dialogs.shown, GetParam().shown);
}

// Level 3 shows that the level is matched exactly: a value above 2 does not count as a reboot.
INSTANTIATE_TEST_SUITE_P(Table, RestartOffer,
                         ::testing::Values(RestartCase{"None", 0, {}},
                                           RestartCase{"RestartWindows", 1, {IDD_RESTART}},
                                           RestartCase{"RebootTheSystem", 2, {IDD_REBOOT}},
                                           RestartCase{"AnyOtherValue", 3, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Restart Windows or Reboot System chosen while another program refuses to end: ExitWindows asks
// it, is refused, and the setup program goes on to its end.
class AcceptedRestartOffer : public RestartOffer {};

TEST_P(AcceptedRestartOffer, RefusedByAnotherProgramGoesOn) {
  const std::string log = testsupport::makeTempDir("task") + "/log";
  testsupport::ChildProcess refuser({testsupport::binDir() + "/pelmora-test-task", "task", "no", log});
  // Waits until the other program reports itself ready. Otherwise ExitWindows could run before
  // there is anyone to refuse.
  ASSERT_EQ(refuser.readLine(), "ready");
  app->m_nRebootLevel = static_cast<SHORT>(GetParam().nLevel);
  DialogAnswers dialogs({Press(IDOK)});
  app->OfferRestart();
  EXPECT_EQ(dialogs.shown, GetParam().shown);
  // The exact text matters: the program was asked once, and nothing further was logged after it
  // refused.
  EXPECT_EQ(testsupport::readFile(log), "query\n");
}

// The same offers when nobody refuses: the session ends and, as SYSTEM.INI names them, Restart
// Windows starts the shell again and Reboot System runs the reboot command. Both are one program
// that records the word it was given; the setup program's own end is recorded, not carried out.
TEST_P(AcceptedRestartOffer, AgreedToRestartsTheShellOrRunsTheRebootCommand) {
  const std::string mark = testsupport::makeTempDir("restart") + "/started";
  const std::string program = hostPathOf("C:\\WINDOWS\\NEWSHELL.EXE");
  // The word is written to a .tmp file that is then renamed within the same directory. The marker
  // thus appears complete, and waiting for its existence is enough to read it.
  testsupport::writeFile(
      program, "#!/bin/sh\necho \"$1\" > '" + mark + ".tmp' && mv '" + mark + ".tmp' '" + mark + "'\n");
  chmod(program.c_str(), 0755);
  // The two entries name the same program differently, in lower case with its extension and in
  // upper case without it, and the argument tells which one was run.
  ASSERT_TRUE(WritePrivateProfileString("boot", "shell", "newshell.exe restart", "SYSTEM.INI"));
  ASSERT_TRUE(WritePrivateProfileString("boot", "reboot", "NEWSHELL reboot", "SYSTEM.INI"));
  int ended = 0;
  // The lambda holds a reference to a local variable, so it must be removed before the test
  // returns. For that reason no ASSERT, which would return early, stands between here and the
  // reset.
  host::setProcessEnder([&] { ++ended; });
  app->m_nRebootLevel = static_cast<SHORT>(GetParam().nLevel);
  DialogAnswers dialogs({Press(IDOK)});
  app->OfferRestart();
  host::setProcessEnder(nullptr);
  EXPECT_EQ(dialogs.shown, GetParam().shown);
  // The end is asked for exactly once, and the test process lives on to check it.
  EXPECT_EQ(ended, 1);
  for (int i = 0; i < 1000 && !fs::exists(mark); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(testsupport::readFile(mark), std::string(GetParam().started) + "\n");
}

// The last field is the argument from the matching SYSTEM.INI entry: level 1 must run the shell
// line and level 2 the reboot line.
INSTANTIATE_TEST_SUITE_P(Table, AcceptedRestartOffer,
                         ::testing::Values(RestartCase{"RestartWindows", 1, {IDD_RESTART}, "restart"},
                                           RestartCase{"RebootTheSystem", 2, {IDD_REBOOT}, "reboot"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, AWholeRunInstallsAndEndsWithItsClosingDialogs) {
  ASSERT_TRUE(peer.serving());
  onDisk("TOOL.EXE", "the tool");
  onDisk("INSTALL.TXT", "Read me.\r\n");
  onDisk("INSTALL.INF",
         installtest::dosText("[Parameters]\nDirectory=C:\\TOOLS\nRebootLevel=1\nSectionCount=1\n"
                              "Section1=A\n[A]\nDirectory=%O\nFileCount=1\n"
                              "File1=%I\\TOOL.EXE,%O\\TOOL.EXE,8\nAddGroup=Tools\nAddItemCount=1\n"
                              "AddItem1=%O\\TOOL.EXE,Tool\nRegCount=1\nReg1=.tool,ToolFile\n"));
  // The answers are used in the order in which the dialogs open, one for each entry of the shown
  // list below. The last one declines the restart, so the session stays up.
  DialogAnswers dialogs(
      {Press(IDC_CONTINUE), Press(IDC_CONTINUE), Press(IDOK), Press(IDOK), Press(IDCANCEL)});
  EXPECT_TRUE(app->InitInstance());
  EXPECT_EQ(dialogs.shown,
            (std::vector<int>{IDD_WELCOME, IDD_DESTINATION, IDD_READ, IDD_SETUP_SUCCESS, IDD_RESTART}));
  EXPECT_EQ(testsupport::readFile(hostPathOf("C:\\TOOLS\\TOOL.EXE")), "the tool");
  EXPECT_EQ(RegValue(".tool"), "ToolFile");
  EXPECT_EQ(Commands(peer), (std::vector<std::string>{"[CreateGroup(Tools)]", "[ShowGroup(Tools,1)]",
                                                      "[AddItem(C:\\TOOLS\\TOOL.EXE,Tool)]"}));
  // The main window is gone once InitInstance returns, so tests that look at it must do so from a
  // dialog's callback.
  EXPECT_EQ(app->m_pMainWnd, nullptr);
}

// ExitRun starts after Setup Success is closed and before the restart offer. The program is a
// document whose registered DDE command goes to a server of the test, so its start is seen the
// moment it happens.
TEST_F(SequenceTest, TheExitRunProgramStartsBetweenSetupSuccessAndTheRestartOffer) {
  ASSERT_TRUE(peer.serving());
  testsupport::ScriptedDdeServer server(QStringLiteral("org.pelmora.Dde.XRUN"), false);
  ASSERT_TRUE(server.serving());
  // The extension leads to the class xrnfile, and its ddeexec keys send the open command to the
  // application XRUN, which is the test's server.
  RegSetValue(HKEY_CLASSES_ROOT, ".xrn", REG_SZ, "xrnfile", 0);
  RegSetValue(HKEY_CLASSES_ROOT, "xrnfile\\shell\\open\\command", REG_SZ, "NOSUCH.EXE %1", 0);
  RegSetValue(HKEY_CLASSES_ROOT, "xrnfile\\shell\\open\\ddeexec", REG_SZ, "[run(\"%1\")]", 0);
  RegSetValue(HKEY_CLASSES_ROOT, "xrnfile\\shell\\open\\ddeexec\\application", REG_SZ, "XRUN", 0);
  onDisk("DONE.XRN", "x");
  onDisk("INSTALL.INF",
         installtest::dosText("[Parameters]\nDirectory=C:\\TOOLS\nExitRun=%I\\DONE.XRN\nRebootLevel=1\n"));
  // Neither 0 nor 1, so a callback that never ran cannot pass for a right count.
  std::size_t atSuccess = 99, atRestart = 99;
  // The last two callbacks take the server's count while their dialog is open and before they
  // close it. A count of 0 and then 1 places the start between the two dialogs.
  DialogAnswers dialogs({Press(IDC_CONTINUE), Press(IDC_CONTINUE),
                         [&](HWND dlg) {
                           atSuccess = server.executes().size();
                           user::automation::pressButton(dlg, IDOK);
                         },
                         [&](HWND dlg) {
                           atRestart = server.executes().size();
                           user::automation::pressButton(dlg, IDCANCEL);
                         }});
  EXPECT_TRUE(app->InitInstance());
  EXPECT_EQ(dialogs.shown, (std::vector<int>{IDD_WELCOME, IDD_DESTINATION, IDD_SETUP_SUCCESS, IDD_RESTART}));
  EXPECT_EQ(atSuccess, 0u);
  EXPECT_EQ(atRestart, 1u);
  ASSERT_EQ(server.executes().size(), 1u);
  EXPECT_EQ(server.executes()[0].toStdString(), std::string("[run(\"A:\\DONE.XRN\")]") + '\0');
}

TEST_F(SequenceTest, NoScriptGivesTheDefaultsAndStillSucceeds) {
  ASSERT_TRUE(peer.serving());
  CString strTitle, strHeader, strFooter, strCaption;
  // Runs while the welcome dialog is open, when the main window exists with its texts set.
  DialogAnswers dialogs({[&](HWND dlg) {
    auto* pWnd = static_cast<CInstallWnd*>(AfxGetMainWnd());
    strTitle = pWnd->m_strWindowTitle;
    strHeader = pWnd->m_strHeaderText;
    strFooter = pWnd->m_strFooterText;
    pWnd->GetWindowText(strCaption);
    EXPECT_TRUE(pWnd->IsZoomed());
    // With no script and no bitmap on the disk, the window has no picture to draw.
    EXPECT_TRUE(pWnd->m_dib.IsEmpty());
    user::automation::pressButton(dlg, IDC_CONTINUE);
  }});
  EXPECT_TRUE(app->InitInstance());
  EXPECT_EQ(strTitle, "Application Installation");
  EXPECT_EQ(strCaption, "Application Installation");
  EXPECT_EQ(strHeader, "Application");
  EXPECT_EQ(strFooter, "Copyright");
  // The run goes straight from the destination to success: without an INSTALL.TXT there is no
  // read-me, and without a RebootLevel no restart offer.
  EXPECT_EQ(dialogs.shown, (std::vector<int>{IDD_WELCOME, IDD_DESTINATION, IDD_SETUP_SUCCESS}));
  EXPECT_TRUE(Commands(peer).empty());
}

TEST_F(SequenceTest, ACopyFailureEndsWithSetupFailedAndNothingAfterIt) {
  ASSERT_TRUE(peer.serving());
  // MISSING.EXE is never put on the disk, so the copy fails. The script also asks for a group and
  // a registration entry, so that their absence afterwards means something.
  onDisk("INSTALL.INF",
         installtest::dosText("[Parameters]\nDirectory=C:\\TOOLS\nSectionCount=1\nSection1=A\n"
                              "[A]\nDirectory=%O\nFileCount=1\nFile1=%I\\MISSING.EXE,%O\\M.EXE\n"
                              "AddGroup=Tools\nRegCount=1\nReg1=.tool,ToolFile\n"));
  onDisk("INSTALL.TXT", "Read me.\r\n");
  // Cancels the message box that the failed copy brings up, which gives up the installation.
  BoxAnswers boxes({IDCANCEL});
  DialogAnswers dialogs;
  app->InitInstance();
  // The disk does hold a read-me, yet it is not shown: the failure dialog is the last one.
  EXPECT_EQ(dialogs.shown, (std::vector<int>{IDD_WELCOME, IDD_DESTINATION, IDD_SETUP_FAILED}));
  EXPECT_EQ(RegValue(".tool"), "(none)");
  EXPECT_TRUE(Commands(peer).empty());
}

}  // namespace
