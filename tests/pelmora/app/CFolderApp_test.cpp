// The application object: start-up (default icons, icon metrics, the registration database,
// the first folder), shell mode by the number of tasks, the exit label, the About box, opening
// folders over DDE and failing on a damaged file, and the recent-file list written at exit.
#include "pelmora/app/CFolderApp.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QColor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QImage>
#include <cstring>

#include "gdi/icon_p.h"
#include "host/application.h"
#include "shell/shell.h"
#include "tests/support/child_process.h"
#include "tests/support/commands.h"
#include "tests/support/pelmora_app.h"

extern char** environ;

using namespace pelmoratest;

namespace {

std::string registry(const char* key) {
  char value[260] = {0};
  LONG cb = sizeof value;
  if (RegQueryValue(HKEY_CLASSES_ROOT, key, value, &cb) != ERROR_SUCCESS) return "<none>";
  return value;
}

std::string profile(const char* section, const char* key) {
  char value[260];
  GetPrivateProfileString(section, key, "<none>", value, sizeof value, AfxGetApp()->m_pszProfileName);
  return value;
}

QColor pixel(HICON icon, int x, int y) {
  const gdi::IconData* data = gdi::iconData(icon);
  return data ? QColor::fromRgba(data->image.pixel(x, y)) : QColor();
}

// The text of the exit command as the File menu shows it when it opens.
std::string exitLabel(CFolderFrame* pFrame) {
  HMENU hFile = GetSubMenu(GetMenu(pFrame->m_hWnd), 0);
  pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), MAKELPARAM(0, FALSE));
  char text[64] = {0};
  GetMenuString(hFile, ID_APP_EXIT, text, sizeof text, MF_BYCOMMAND);
  return text;
}

// Runs a program to its end; while it runs, this program's messages and events are served, or
// nothing is (so a call the program makes is read only after it has ended).
int run(std::vector<std::string> args, bool serving) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (serving) {
    pumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 20000);
  } else {
    waitpid(pid, &status, 0);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// dbus-send's arguments of an execute command to pelmora's shell-open service, as the shell
// sends it (NUL included), waiting for the answer or not.
std::vector<std::string> ddeExecuteArgs(const std::string& command, bool waitForReply) {
  std::vector<std::string> args{"dbus-send",
                                "--session",
                                "--dest=org.pelmora.Dde.PELMORA",
                                "/org/pelmora/Dde",
                                "org.pelmora.Dde.Execute",
                                "string:system",
                                testsupport::dbusByteArray(command)};
  args.insert(args.begin() + 2, waitForReply ? "--print-reply" : "--type=method_call");
  return args;
}

int ddeExecute(const std::string& command) { return run(ddeExecuteArgs(command, true), true); }

// The unique names waiting for a bus name, its owner first.
QStringList queuedOwners(const QString& name) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                     "org.freedesktop.DBus", "ListQueuedOwners");
  call << name;
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
  return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toStringList()
                                                    : QStringList();
}

std::string hostOf(const std::string& dosPath) { return host::toHostPath(dosPath).value(); }

// A folder file with the titles, written by the folder document itself.
void writeFolder(const std::string& dosPath, const std::vector<std::string>& titles) {
  CFolderDoc folder;
  for (const std::string& title : titles) {
    auto* pItem = new CFolderItem;
    pItem->m_strTitle = title.c_str();
    folder.AppendItem(pItem);
  }
  ASSERT_TRUE(folder.OnSaveDocument(dosPath.c_str()));
}

using FolderAppTest = AppTest;

TEST_F(FolderAppTest, StartsWithTheDefaultIconsAndAnUntitledFolder) {
  start();
  // The three default icons are the program's pictures: a window outline whose title bar is navy.
  for (HICON icon : {app->m_hProgramIcon, app->m_hDocumentIcon, app->m_hFileIcon}) {
    ASSERT_NE(gdi::iconData(icon), nullptr);
    EXPECT_EQ(gdi::iconData(icon)->image.size(), QSize(32, 32));
    EXPECT_EQ(pixel(icon, 20, 6), QColor(0, 0, 128));
  }
  // ... each with its own label (File, Doc, App), so no two are alike.
  EXPECT_NE(gdi::iconData(app->m_hProgramIcon)->image, gdi::iconData(app->m_hDocumentIcon)->image);
  EXPECT_NE(gdi::iconData(app->m_hDocumentIcon)->image, gdi::iconData(app->m_hFileIcon)->image);
  EXPECT_NE(gdi::iconData(app->m_hProgramIcon)->image, gdi::iconData(app->m_hFileIcon)->image);

  EXPECT_STREQ(app->m_pszAppName, "Pelmora");
  CString title;
  frame()->GetWindowText(title);
  EXPECT_EQ(title, "Pelmora - Untitled");
  EXPECT_TRUE(frame()->IsWindowVisible());
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(doc()->GetItemCount(), 0);
  // Dialogs take the window colours.
  EXPECT_EQ(app->m_crDlgTextClr, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_NE(app->m_hDlgBkBrush, nullptr);
}

TEST_F(FolderAppTest, ReadsTheIconMetricsOfTheDesktop) {
  struct Case {
    const char *spacing, *vertical, *face, *size;
    int cx, cy;
    const char* expectedFace;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, 75, 72, "MS Sans Serif"},  // the classic defaults
      {"90", "80", "Arial", "10", 90, 80, "Arial"},
      {"0", "-4", nullptr, nullptr, 1, 1, "MS Sans Serif"},  // no cell is smaller than a pixel
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    setDesktop("IconSpacing", c.spacing);
    setDesktop("IconVerticalSpacing", c.vertical);
    setDesktop("IconTitleFaceName", c.face);
    setDesktop("IconTitleSize", c.size);
    if (!std::exchange(first, false)) {
      restart();
    } else {
      start();
    }
    EXPECT_EQ(app->m_sizeIconSpacing, CSize(c.cx, c.cy));
    EXPECT_STREQ(app->m_lfIconTitle.lfFaceName, c.expectedFace);
    LOGFONT lf;
    SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0);
    EXPECT_EQ(std::memcmp(&lf, &app->m_lfIconTitle, sizeof lf), 0);
  }
}

TEST_F(FolderAppTest, RegistersTheFolderTypeKeepingAnExtensionOwnedByAnother) {
  for (bool owned : {false, true}) {
    SCOPED_TRACE(owned);
    RegDeleteKey(HKEY_CLASSES_ROOT, "pelmorafile");
    RegDeleteKey(HKEY_CLASSES_ROOT, ".fol");
    if (owned) RegSetValue(HKEY_CLASSES_ROOT, ".fol", REG_SZ, "otherfile", 0);
    if (owned) {
      restart();
    } else {
      start();
    }
    char module[260];
    GetModuleFileName(kInstance, module, sizeof module);
    EXPECT_EQ(registry("pelmorafile"), "Pelmora File");
    EXPECT_EQ(registry("pelmorafile\\shell\\open\\ddeexec"), "[open(\"%1\")]");
    EXPECT_EQ(registry("pelmorafile\\shell\\open\\command"), std::string(module) + " %1");
    EXPECT_EQ(registry(".fol"), owned ? "otherfile" : "pelmorafile");
  }
}

TEST_F(FolderAppTest, AloneItIsTheShellAndOffersToExitWindows) {
  start();
  EXPECT_EQ(GetNumTasks(), 1u);
  EXPECT_TRUE(app->m_bShellMode);
  EXPECT_EQ(exitLabel(frame()), "E&xit Windows...");
}

TEST_F(FolderAppTest, WithAnotherTaskItIsAnOrdinaryProgram) {
  // Another program on the session: a task name of its own on the bus.
  QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other-task");
  ASSERT_TRUE(other.registerService("org.pelmora.Task.p1"));
  start();
  EXPECT_FALSE(app->m_bShellMode);
  EXPECT_EQ(exitLabel(frame()), "E&xit");
  // Decided once: the other program ending later changes nothing.
  other.unregisterService("org.pelmora.Task.p1");
  EXPECT_EQ(GetNumTasks(), 1u);
  EXPECT_FALSE(app->m_bShellMode);
  EXPECT_EQ(exitLabel(frame()), "E&xit");
  QDBusConnection::disconnectFromBus("other-task");
}

TEST_F(FolderAppTest, AboutShowsTheAboutBoxCentredOverTheMainWindow) {
  start();
  int shown = 0;
  user::automation::ScopedDialogHandler handler([&](HWND dlg) {
    ++shown;
    EXPECT_EQ(user::automation::dialogTemplateId(dlg), static_cast<int>(IDD_ABOUTBOX));
    char caption[64] = {0};
    GetWindowText(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "About Pelmora");
    RECT rcDlg, rcMain;
    GetWindowRect(dlg, &rcDlg);
    GetWindowRect(frame()->m_hWnd, &rcMain);
    EXPECT_NEAR((rcDlg.left + rcDlg.right) / 2, (rcMain.left + rcMain.right) / 2, 4);
    EXPECT_NEAR((rcDlg.top + rcDlg.bottom) / 2, (rcMain.top + rcMain.bottom) / 2, 4);
    EXPECT_TRUE(user::automation::pressButton(dlg, IDOK));
  });
  frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
  EXPECT_EQ(shown, 1);
}

TEST_F(FolderAppTest, TheShellsOpenCommandOpensAFolder) {
  start();
  writeFolder("C:\\GAMES.FOL", {"solitaire", "minesweeper"});
  frame()->ShowWindow(SW_HIDE);
  EXPECT_EQ(ddeExecute("[open(\"C:\\GAMES.FOL\")]"), 0);
  EXPECT_TRUE(pumpUntil([&] { return doc()->GetPathName() == "C:\\GAMES.FOL"; }));
  ASSERT_EQ(doc()->GetItemCount(), 2);
  EXPECT_EQ(doc()->GetItem(1)->m_strTitle, "minesweeper");
  CString title;
  frame()->GetWindowText(title);
  EXPECT_EQ(title, "Pelmora - GAMES.FOL");
  EXPECT_TRUE(frame()->IsWindowVisible());
}

// A shell that sends the open command and leaves without waiting for the answer (dbus-send
// --type=method_call) still has the folder opened; the command is read after it left.
TEST_F(FolderAppTest, TheOpenCommandOfAShellThatDoesNotWaitOpensAFolder) {
  start();
  writeFolder("C:\\HASTY.FOL", {"quick"});
  ASSERT_EQ(run(ddeExecuteArgs("[open(\"C:\\HASTY.FOL\")]", false), false), 0);
  EXPECT_TRUE(pumpUntil([&] { return doc()->GetPathName() == "C:\\HASTY.FOL"; }));
  EXPECT_EQ(doc()->GetItemCount(), 1);
}

// A second pelmora waits in line for the shell-open service and serves it once the first ends.
TEST(FolderAppInstances, TheNextInstanceTakesOverTheShellOpenService) {
  host::ensureApplication();
  writeFolder("C:\\NEXT.FOL", {"next"});
  const QString service = QStringLiteral("org.pelmora.Dde.PELMORA");
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  testsupport::ChildProcess first({testsupport::binDir() + "/pelmora"});
  ASSERT_TRUE(pumpUntil([&] { return queuedOwners(service).size() == 1; }, 20000));
  testsupport::ChildProcess second({testsupport::binDir() + "/pelmora"});
  ASSERT_TRUE(pumpUntil([&] { return queuedOwners(service).size() == 2; }, 20000)) << "the second one waits";
  EXPECT_EQ(bus->servicePid(service).value(), static_cast<uint>(first.pid()));

  first.terminate();
  EXPECT_TRUE(pumpUntil([&] { return bus->servicePid(service).value() == static_cast<uint>(second.pid()); }));
  EXPECT_EQ(run(ddeExecuteArgs("[open(\"C:\\NEXT.FOL\")]", true), false), 0) << "and answers the shell";
}

TEST_F(FolderAppTest, ADamagedFolderFileIsReportedAndLeavesAnEmptyFolder) {
  start();
  testsupport::writeFile(hostOf("C:\\BAD.FOL"), "NOT A FOLDER");
  testsupport::writeFile(hostOf("C:\\SHORT.FOL"), std::string("PLMD\0\x02\x00\x03"
                                                              "abc",
                                                              11));
  for (const char* path : {"C:\\BAD.FOL", "C:\\SHORT.FOL"}) {
    SCOPED_TRACE(path);
    addItem("kept?");
    doc()->SetModifiedFlag(FALSE);
    BoxAnswers boxes;
    EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Unexpected file format.");
    EXPECT_EQ(boxes.boxes[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(doc()->GetItemCount(), 0);
    EXPECT_EQ(doc()->GetPathName(), "");
  }
}

TEST_F(FolderAppTest, TheRecentFileListIsWrittenBackAtExit) {
  WritePrivateProfileString("Recent File List", "File1", "C:\\OLD.FOL", "PELMORA.INI");
  start();
  writeFolder("C:\\NEW.FOL", {"one"});
  ASSERT_NE(app->OpenDocumentFile("C:\\NEW.FOL"), nullptr);
  app->Shutdown();
  EXPECT_EQ(profile("Recent File List", "File1"), "C:\\NEW.FOL");
  EXPECT_EQ(profile("Recent File List", "File2"), "C:\\OLD.FOL");
}

TEST_F(FolderAppTest, ExitDestroysTheDefaultIconsOnce) {
  start();
  EXPECT_EQ(app->ExitInstance(), 0);
  EXPECT_EQ(app->m_hProgramIcon, nullptr);
  EXPECT_EQ(app->m_hDocumentIcon, nullptr);
  EXPECT_EQ(app->m_hFileIcon, nullptr);
  EXPECT_EQ(app->Shutdown(), 0);  // the framework's end runs it again: nothing is freed twice
}

}  // namespace
