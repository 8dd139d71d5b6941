// The application object with a single-document template: start-up, title, the save prompt,
// opening files (and failing to), the recent-file list, shell registration and shell open.
#include "afx/CWinApp.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "afx/CFile.h"
#include "afx/shellopen_p.h"
#include "commdlg/automation.h"
#include "crt/crt.h"
#include "host/modal_p.h"
#include "kernel/kernel.h"
#include "tests/platform/afx/afxwin_support.h"
#include "tests/support/commands.h"

// Runs a small single-document program through the framework and checks its windows, documents,
// menus, profile file and registry keys. SetUp constructs the application and initialises the
// framework; start() then runs InitInstance, which registers the template and opens a new document
// in a main frame. From there the tests act from outside, with window messages, direct calls to
// the application or commands sent over D-Bus, and serve pending messages where work was posted.
// Message boxes and file dialogs are answered by handlers, and results are read back through the
// frame, its view and its document.
extern char** environ;

using namespace afxtest;

namespace {

// "TEST" and a counted string.
class CAppDoc : public CDocument {
  // The template is given just the runtime class, so the framework needs this macro pair to create
  // the object by itself. The view and the frame carry it for the same reason.
  DECLARE_DYNCREATE(CAppDoc)
 public:
  void Serialize(CArchive& ar) override {
    char signature[4] = {0};
    if (ar.IsStoring()) {
      ar.Write("TEST", 4);
      ar << m_strText;
      return;
    }
    // A file shorter than 4 bytes fails the count and "NOPE and more" fails the comparison. Both
    // end as badIndex, reported as an unexpected file format, before the string is read.
    if (ar.Read(signature, 4) != 4 || std::string(signature, 4) != "TEST")
      AfxThrowArchiveException(CArchiveException::badIndex);
    ar >> m_strText;
  }
  void DeleteContents() override { m_strText.Empty(); }
  CString m_strText;
};
IMPLEMENT_DYNCREATE(CAppDoc, CDocument)

class CAppView : public CScrollView {
  DECLARE_DYNCREATE(CAppView)
 public:
  // Goes up by one whenever a document is newly shown in the view: 1 after start-up, 2 after a
  // first file has been opened.
  int m_nInitialUpdates = 0;

 protected:
  void OnInitialUpdate() override {
    ++m_nInitialUpdates;
    CScrollView::OnInitialUpdate();
  }
};
IMPLEMENT_DYNCREATE(CAppView, CScrollView)

class CAppFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CAppFrame)
};
IMPLEMENT_DYNCREATE(CAppFrame, CFrameWnd)

class CTestApp : public CWinApp {
 public:
  // The order matters: the recent files are read from the profile first, and the template has to
  // be registered before OnFileNew, which builds the document, frame and view from it.
  BOOL InitInstance() override {
    LoadStdProfileSettings();
    AddDocTemplate(new CSingleDocTemplate(IDR_MAIN, RUNTIME_CLASS(CAppDoc), RUNTIME_CLASS(CAppFrame),
                                          RUNTIME_CLASS(CAppView)));
    OnFileNew();
    return TRUE;
  }
  // Like the programs', it does not run the framework's exit step itself.
  int ExitInstance() override {
    ++m_nExits;
    // An unusual exit code, so that a test can recognise it when Run or Shutdown hands it back.
    return 7;
  }
  int m_nExits = 0;

  DECLARE_MESSAGE_MAP()
};
// The framework's application class leaves these two commands for the program to map. Without the
// entries, an ID_FILE_OPEN sent to the frame would find no handler in the application.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

std::string profile(const char* section, const char* key) {
  char value[260];
  GetPrivateProfileString(section, key, "<none>", value, sizeof value, AfxGetApp()->m_pszProfileName);
  return value;
}

std::string registry(const char* key) {
  char value[260] = {0};
  // Goes in as the size of the buffer and comes back as the length of the value, so it has to be
  // set before the call.
  LONG cb = sizeof value;
  if (RegQueryValue(HKEY_CLASSES_ROOT, key, value, &cb) != ERROR_SUCCESS) return "<none>";
  return value;
}

std::string windowText(CWnd* pWnd) {
  CString text;
  pWnd->GetWindowText(text);
  return text.str();
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerResources();
    // The application object must exist before AfxWinInit, which works on the application
    // constructed last.
    app = std::make_unique<CTestApp>();
    ASSERT_TRUE(AfxWinInit(kInstance, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
  }
  void TearDown() override {
    // Null if the test closed the window or did not start the program. DestroyWindow skips
    // WM_CLOSE, so a modified document raises no save prompt here.
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    app.reset();
    pump();
  }
  void start() {
    // A failed assertion leaves just this helper, not the test that called it.
    ASSERT_TRUE(app->InitInstance());
    pump();
  }
  // The unchecked casts hold because the template names exactly these classes. view() and doc() go
  // through the frame, so they need a main window.
  CAppFrame* frame() { return static_cast<CAppFrame*>(app->m_pMainWnd); }
  CAppView* view() { return static_cast<CAppView*>(frame()->GetActiveView()); }
  CAppDoc* doc() { return static_cast<CAppDoc*>(frame()->GetActiveDocument()); }

  std::unique_ptr<CTestApp> app;
};

TEST_F(AppTest, StartsWithAnUntitledDocumentInAVisibleMainFrame) {
  start();
  ASSERT_NE(frame(), nullptr);
  EXPECT_TRUE(frame()->IsKindOf(RUNTIME_CLASS(CAppFrame)));
  EXPECT_TRUE(frame()->IsWindowVisible());
  EXPECT_EQ(windowText(frame()), "Tester - Untitled");
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->GetParentFrame(), frame());
  EXPECT_EQ(view()->m_nInitialUpdates, 1);
  EXPECT_EQ(CWnd::GetFocus(), view());
  EXPECT_EQ(doc()->GetDocTemplate()->GetResourceID(), IDR_MAIN);
  EXPECT_STREQ(app->m_pszAppName, "Tester");
  EXPECT_STREQ(app->m_pszProfileName, (std::string(app->m_pszExeName) + ".INI").c_str());
  EXPECT_NE(GetMenu(frame()->m_hWnd), nullptr);
}

TEST_F(AppTest, ClosingAsksToSaveAModifiedDocument) {
  struct Case {
    int answer;
    bool closed;
  };
  bool first = true;
  for (Case c : {Case{IDCANCEL, false}, Case{IDNO, true}, Case{IDYES, true}}) {
    SCOPED_TRACE(c.answer);
    // SetUp has already run for the first round, where exchange returns true and the reset is
    // skipped. Later rounds get a fresh application, as the previous one may have lost its window.
    if (!std::exchange(first, false)) {
      TearDown();
      SetUp();
    }
    start();
    doc()->m_strText = "changed";
    doc()->SetModifiedFlag();
    // Returns the handler that was installed before, which is put back after the close. The dialog
    // appears because the untitled document has no path to save to, and it suggests the title plus
    // the template's extension.
    auto saveAs =
        commdlg::automation::setFileDialogHandler([](const commdlg::automation::FileDialogRequest& p) {
          EXPECT_FALSE(p.open);
          EXPECT_EQ(p.fileName, "Untitled.tst");
          return std::optional<std::string>("C:\\SAVED.TST");
        });
    BoxAnswers boxes({c.answer});
    // SendMessage returns once the prompt, the save and the closing are over, so the results can
    // be checked at once.
    frame()->SendMessage(WM_CLOSE);
    commdlg::automation::setFileDialogHandler(saveAs);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Save Changes to Untitled?");
    EXPECT_EQ(boxes.boxes[0].caption, "Tester");
    EXPECT_EQ(boxes.boxes[0].style & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(app->m_pMainWnd == nullptr, c.closed);
    // The signature must be on disk after yes and after no other answer: cancel keeps the window
    // open, and no closes it without saving.
    EXPECT_EQ(testsupport::readFile(hostOf("C:\\SAVED.TST")).substr(0, 4) == "TEST", c.answer == IDYES);
    if (!c.closed) {
      EXPECT_TRUE(doc()->IsModified());
    }
    std::remove(hostOf("C:\\SAVED.TST").c_str());
  }
}

TEST_F(AppTest, OpenShowsTheFileAndAddsItToTheRecentFiles) {
  start();
  writeTestFile("C:\\GOOD.TST", "hello");
  // A single-document program reuses its document object, so the returned pointer equals the one
  // the frame had before.
  ASSERT_EQ(app->OpenDocumentFile("C:\\GOOD.TST"), doc());
  EXPECT_EQ(doc()->m_strText, "hello");
  EXPECT_EQ(doc()->GetPathName(), "C:\\GOOD.TST");
  EXPECT_EQ(windowText(frame()), "Tester - GOOD.TST");
  EXPECT_EQ(view()->m_nInitialUpdates, 2);
  EXPECT_EQ((*app->m_pRecentFileList)[0], "C:\\GOOD.TST");
}

TEST_F(AppTest, AFileThatCannotBeReadLeavesANewUntitledDocument) {
  start();
  writeTestFile("C:\\GOOD.TST", "kept");
  // Gives the document a text and a path first, so that the empty values below show they were
  // really dropped.
  app->OpenDocumentFile("C:\\GOOD.TST");
  testsupport::writeFile(hostOf("C:\\BAD.TST"), "NOPE and more");
  BoxAnswers boxes;
  EXPECT_EQ(app->OpenDocumentFile("C:\\BAD.TST"), nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Unexpected file format.");
  EXPECT_EQ(boxes.boxes[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(doc()->m_strText, "");
  EXPECT_EQ(doc()->GetPathName(), "");
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_EQ(windowText(frame()), "Tester - Untitled");
  EXPECT_EQ(view()->m_nInitialUpdates, 3);  // start, GOOD.TST, and the new document
}

// A second open arrives (over DDE, in the nested loop) while the error of a failed read shows:
// the document nobody edited opens the file without asking to save.
TEST_F(AppTest, AnOpenDuringTheErrorOfAFailedReadAsksNothing) {
  start();
  writeTestFile("C:\\GOOD.TST", "good");
  testsupport::writeFile(hostOf("C:\\BAD.TST"), "NOPE and more");
  std::vector<std::string> texts;
  user::automation::ScopedMessageBoxHandler handler([&](user::automation::MessageBoxView& box) {
    texts.push_back(box.text());
    // The second open happens inside the first box alone. A further box would be recorded and
    // answered, not start yet another open.
    if (texts.size() == 1) app->OpenDocumentFile("C:\\GOOD.TST");
    return box.buttons().front();
  });
  // The outer open still reports its own failure. When its box closes it must not start a new
  // document over GOOD.TST, which the inner open has loaded meanwhile.
  EXPECT_EQ(app->OpenDocumentFile("C:\\BAD.TST"), nullptr);
  EXPECT_EQ(texts, std::vector<std::string>{"Unexpected file format."});
  EXPECT_EQ(doc()->m_strText, "good");
  EXPECT_EQ(doc()->GetPathName(), "C:\\GOOD.TST");
  EXPECT_FALSE(doc()->IsModified());
}

// A megabyte of path (a hostile DDE open) is refused at once as an invalid path: nothing is
// asked before, and the name is never mapped to the host.
TEST_F(AppTest, APathLongerThanThePlatformAllowsIsInvalidAtOnce) {
  start();
  // A modified document would normally bring up the save prompt, so the single box below shows
  // that the length was checked before that.
  doc()->SetModifiedFlag();
  const std::string path = "C:\\" + std::string(1 << 20, 'A') + ".TST";
  BoxAnswers boxes;
  EXPECT_EQ(app->OpenDocumentFile(path.c_str()), nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, path + " contains an invalid path.");
  EXPECT_TRUE(doc()->IsModified()) << "the document is left as it was";
  // Just within the path limit: 3 + (_MAX_PATH - 8) + 4 is _MAX_PATH - 1 characters. With
  // _MAX_PATH at 260, the file name alone has 256, one more than the 255 that common host file
  // systems take.
  const std::string longest = "C:\\" + std::string(_MAX_PATH - 8, 'B') + ".TST";
  CFileException fe;
  CFile file;
  EXPECT_FALSE(file.Open(longest.c_str(), CFile::modeRead, &fe));
  EXPECT_EQ(fe.m_cause, CFileException::badPath);
}

TEST_F(AppTest, AFileThatCannotBeOpenedLeavesTheDocumentAsItWas) {
  start();
  doc()->m_strText = "unsaved";
  doc()->SetModifiedFlag();
  BoxAnswers boxes({IDNO, IDOK});  // do not save; the error
  EXPECT_EQ(app->OpenDocumentFile("C:\\MISSING.TST"), nullptr);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, "C:\\MISSING.TST was not found.");
  EXPECT_EQ(doc()->m_strText, "unsaved");
  // Answering no lets the open go ahead but must not clear the flag by itself. As the open fails,
  // the unsaved text stays and still counts as unsaved.
  EXPECT_TRUE(doc()->IsModified());
  EXPECT_EQ(windowText(frame()), "Tester - Untitled");
}

TEST_F(AppTest, FileOpenAsksForTheFileWithTheTemplatesFilter) {
  start();
  writeTestFile("C:\\GOOD.TST", "chosen");
  commdlg::automation::FileDialogRequest seen;
  auto previous =
      commdlg::automation::setFileDialogHandler([&](const commdlg::automation::FileDialogRequest& p) {
        seen = p;
        return std::optional<std::string>("C:\\GOOD.TST");
      });
  // Travels the way of a menu choice: from the frame to the application, whose message map leads
  // to OnFileOpen.
  frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
  commdlg::automation::setFileDialogHandler(previous);
  EXPECT_TRUE(seen.open);
  // Pairs of description and pattern, the template's own first, closed by a double bar.
  EXPECT_EQ(seen.filter, "Test Files (*.tst)|*.tst|All Files (*.*)|*.*||");
  EXPECT_EQ(doc()->m_strText, "chosen");
}

TEST_F(AppTest, TheRecentFileListIsWrittenBackAtExit) {
  // Has to be in the profile before start(), because InitInstance reads the list from there.
  WritePrivateProfileString("Recent File List", "File1", "C:\\OLD.TST", app->m_pszProfileName);
  start();
  EXPECT_EQ((*app->m_pRecentFileList)[0], "C:\\OLD.TST");
  writeTestFile("C:\\GOOD.TST", "x");
  app->OpenDocumentFile("C:\\GOOD.TST");
  app->Shutdown();
  // The newest file comes first and pushes OLD.TST from File1 to File2. Unused places are not
  // written, so File3 is missing.
  EXPECT_EQ(profile("Recent File List", "File1"), "C:\\GOOD.TST");
  EXPECT_EQ(profile("Recent File List", "File2"), "C:\\OLD.TST");
  EXPECT_EQ(profile("Recent File List", "File3"), "<none>");
}

TEST_F(AppTest, TheRecentFilesFillTheFileMenuBeforeItOpens) {
  start();
  HMENU hFile = GetSubMenu(GetMenu(frame()->m_hWnd), 0);
  auto items = [&] {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(hFile); ++i) {
      char text[128] = {0};
      GetMenuString(hFile, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      UINT state = GetMenuState(hFile, static_cast<UINT>(i), MF_BYPOSITION);
      texts.push_back(std::string(text) + ((state & MF_GRAYED) ? " (grayed)" : ""));
    }
    return texts;
  };
  // No menu really opens in the test, so the message that announces it is sent by hand. The
  // entries are filled in at that moment, which is why it is sent again after the files are
  // opened.
  frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), MAKELPARAM(0, FALSE));
  EXPECT_EQ(items()[4], "Recent File (grayed)");
  writeTestFile("C:\\A.TST", "a");
  writeTestFile("C:\\B & C.TST", "b");
  app->OpenDocumentFile("C:\\A.TST");
  app->OpenDocumentFile("C:\\B & C.TST");
  frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), MAKELPARAM(0, FALSE));
  std::vector<std::string> texts = items();
  ASSERT_EQ(texts.size(), 8u);
  // The digit is the access key. An ampersand in a file name is doubled, as a single one would
  // mark the next character as an access key and not be shown.
  EXPECT_EQ(texts[4], "&1 B && C.TST");
  EXPECT_EQ(texts[5], "&2 A.TST");
  EXPECT_EQ(texts[6], "");  // the separator
  // Choosing an entry opens it again.
  app->OnFileNew();
  // B & C.TST is already first, so opening it leaves the order alone, and the second entry below
  // is still A.TST.
  frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1, 0);
  EXPECT_EQ(doc()->GetPathName(), "C:\\B & C.TST");
  frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE2, 0);
  EXPECT_EQ(doc()->GetPathName(), "C:\\A.TST");
}

TEST_F(AppTest, ShellFileTypesAreRegisteredKeepingAnOwnedExtension) {
  for (bool owned : {false, true}) {
    SCOPED_TRACE(owned);
    if (owned) {
      TearDown();
      SetUp();
    }
    // Removes what an earlier registration may have left, so that the values below come from this
    // round.
    RegDeleteKey(HKEY_CLASSES_ROOT, "testfile");
    RegDeleteKey(HKEY_CLASSES_ROOT, ".tst");
    // 9 is the length of "otherfile" without its terminator. The extension now belongs to another
    // type, which registration must respect while it still writes the program's own type.
    if (owned) RegSetValue(HKEY_CLASSES_ROOT, ".tst", REG_SZ, "otherfile", 9);
    start();
    app->RegisterShellFileTypes();
    char module[260];
    GetModuleFileName(kInstance, module, sizeof module);
    EXPECT_EQ(registry("testfile"), "Test File");
    // The same form that parseOpenCommand accepts, with the path between quotes.
    EXPECT_EQ(registry("testfile\\shell\\open\\ddeexec"), "[open(\"%1\")]");
    EXPECT_EQ(registry("testfile\\shell\\open\\command"), std::string(module) + " %1");
    EXPECT_EQ(registry(".tst"), owned ? "otherfile" : "testfile");
  }
}

// Runs a program and waits for it while the program's messages and events are served.
int runServing(std::vector<std::string> args) {
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which is taken by value and so stays in place
  // until the program has been started.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // The program started may wait for an answer from this very process, so a blocking wait could
  // hang both. WNOHANG lets messages be served between the looks.
  pumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 20000);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// With --print-reply, dbus-send waits for the answer and exits with a nonzero status if it is an
// error, so 0 means the command was accepted. The service name ends in AFXTEST, the executable
// name the calling test sets.
int ddeExecute(const std::string& command) {
  return runServing({"dbus-send", "--session", "--print-reply", "--dest=org.pelmora.Dde.AFXTEST",
                     "/org/pelmora/Dde", "org.pelmora.Dde.Execute", "string:system",
                     testsupport::dbusByteArray(command)});
}

TEST_F(AppTest, ShellOpenOverDdeOpensTheFileAndShowsTheMainWindow) {
  start();
  // Set before EnableShellOpen, so that the name is in place when the program begins to listen.
  app->m_pszExeName = "AFXTEST";
  app->EnableShellOpen();
  // Hidden on purpose, so that the visible window checked below can only be the work of the shell
  // open.
  frame()->ShowWindow(SW_HIDE);
  writeTestFile("C:\\GOOD.TST", "over dde");
  EXPECT_EQ(ddeExecute("[open(\"C:\\GOOD.TST\")]"), 0);
  // The answer says that the command was taken, not that the file is open, so messages are served
  // until the path changes.
  EXPECT_TRUE(pumpUntil([&] { return doc()->GetPathName() == "C:\\GOOD.TST"; }));
  EXPECT_EQ(doc()->m_strText, "over dde");
  EXPECT_TRUE(frame()->IsWindowVisible());
  // Anything else is refused.
  EXPECT_NE(ddeExecute("[print(\"C:\\GOOD.TST\")]"), 0);
  EXPECT_NE(ddeExecute("[open(C:\\GOOD.TST)]"), 0);
}

// The open command is answered before the file opens; a modal state the program enters before
// its loop comes to the file (a dialog a key already waiting opens) holds the opening back too.
TEST_F(AppTest, AShellOpenTakenBeforeAModalStateOpensAfterIt) {
  start();
  writeTestFile("C:\\LATER.TST", "later");
  char command[] = "[open(\"C:\\LATER.TST\")]";
  ASSERT_TRUE(app->OnDDECommand(command));
  {
    host::ModalScope dialog;
    // Two rounds, so that an opening which puts itself back in the queue during the first would be
    // caught in the second.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_NE(doc()->GetPathName(), "C:\\LATER.TST") << "opened inside the modal state";
  }
  EXPECT_TRUE(pumpUntil([&] { return doc()->GetPathName() == "C:\\LATER.TST"; }));
  EXPECT_EQ(doc()->m_strText, "later");
}

TEST(ShellOpenCommand, ParsesOnlyTheOpenCommand) {
  struct Case {
    const char* command;
    const char* path;  // nullptr: refused
  };
  // Blanks and line ends around the command and the case of its name do not matter, and blanks
  // inside the path are kept. An empty path, a quote within it, a missing bracket, another command
  // and an empty text are refused.
  for (Case c : {Case{"[open(\"C:\\A.FOL\")]", "C:\\A.FOL"}, Case{"  [OPEN(\"a b.fol\")]\r\n", "a b.fol"},
                 Case{"[open(\"\")]", nullptr}, Case{"[open(\"a\"b\")]", nullptr},
                 Case{"[open(\"a\")", nullptr}, Case{"[print(\"a\")]", nullptr}, Case{"", nullptr}}) {
    SCOPED_TRACE(c.command);
    std::optional<std::string> path = afx::parseOpenCommand(c.command);
    EXPECT_EQ(path.has_value(), c.path != nullptr);
    if (path && c.path) {
      EXPECT_EQ(*path, c.path);
    }
  }
}

}  // namespace

namespace {

TEST_F(AppTest, RunServesMessagesUntilTheMainWindowIsGoneThenEndsTheProgramOnce) {
  start();
  // Posted, not sent: the close must still be waiting when Run starts its loop. A sent message
  // would have closed the window beforehand.
  frame()->PostMessage(WM_CLOSE);
  EXPECT_EQ(app->Run(), 7);
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  EXPECT_EQ(app->m_nExits, 1);
  // Run has already ended the program, so this returns the same code without a second call of
  // ExitInstance.
  EXPECT_EQ(app->Shutdown(), 7);  // the end happens once
  EXPECT_EQ(app->m_nExits, 1);
}

TEST_F(AppTest, RunWithoutAMainWindowEndsAtOnce) {
  // start() was not called, so there is no main window whose closing could end a message loop.
  // ExitInstance still runs and supplies the result.
  EXPECT_EQ(app->Run(), 7);
  EXPECT_EQ(app->m_nExits, 1);
}

TEST_F(AppTest, TheWaitCursorComesAndGoesInPairs) {
  start();
  HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR hWait = LoadCursor(nullptr, IDC_WAIT);
  // Sets a known cursor first, as this is the one that must come back at the end.
  SetCursor(hArrow);
  app->DoWaitCursor(1);
  EXPECT_EQ(GetCursor(), hWait);
  // The calls are counted: 1, 2, 1, 0. After the first -1 one request is still open and the wait
  // cursor stays; at 0 the arrow returns.
  app->DoWaitCursor(1);
  app->DoWaitCursor(-1);
  EXPECT_EQ(GetCursor(), hWait);
  app->DoWaitCursor(-1);
  EXPECT_EQ(GetCursor(), hArrow);
}

TEST_F(AppTest, HelpWithoutItsFileSaysSo) {
  start();
  BoxAnswers boxes;
  // The missing file is reported in a box that names the path the application would have opened.
  app->OnHelpIndex();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Cannot find the help file " + std::string(app->m_pszHelpFilePath) + ".");
}

}  // namespace
