// Starting items: CFolderItem::Open and CFolderApp::ExecuteFile with real host programs and
// documents, the one message box of a failed start for every ShellExecute result, and the cursor
// during and after the start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "shell/shell.h"
#include "tests/support/dde_peers.h"
#include "tests/support/icon_fixtures.h"
#include "tests/support/pelmora_app.h"

using namespace pelmoratest;
using namespace std::chrono_literals;

namespace {

class LaunchTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    start();
    dir_ = testsupport::makeTempDir("launch");
    dos_ = *host::toDosPath(dir_);
    // Writes its working directory and each argument on a line of its own, then "end".
    const std::string script =
        "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo end; } > \"" + dir_ +
        "/out.tmp\"\nmv \"" + dir_ + "/out.tmp\" \"" + dir_ + "/out\"\n";
    chmod(testsupport::writeFile(dir_ + "/record.sh", script).c_str(), 0755);
    recorder_ = dos_ + "\\RECORD.SH";
  }

  // What the recorder wrote, once it has; empty after 15 s.
  std::string recorded() {
    std::string text;
    pumpUntil(
        [&] {
          text = testsupport::readFile(dir_ + "/out");
          return text.find("end\n") != std::string::npos;
        },
        15000);
    return text;
  }

  // Starts an item with the command line and directory.
  BOOL open(const std::string& command, const std::string& directory) {
    CFolderItem it;
    it.m_strCommandLine = command.c_str();
    it.m_strDirectory = directory.c_str();
    return it.Open(view());
  }

  std::string dir_, dos_, recorder_;
};

TEST_F(LaunchTest, AnItemStartsItsProgramWithItsParametersInItsDirectory) {
  BoxAnswers answers;
  EXPECT_TRUE(open(recorder_ + " -x  two", dos_));
  // The parameters are everything after the first blank, so the second blank reaches the program.
  EXPECT_EQ(recorded(), dir_ + "\n-x\ntwo\nend\n");
  EXPECT_TRUE(answers.boxes.empty());
}

TEST_F(LaunchTest, ADocumentOpensThroughItsRegisteredProgram) {
  BoxAnswers answers;
  testsupport::writeFile(dir_ + "/NOTES.MKD", "notes");
  RegSetValue(HKEY_CLASSES_ROOT, ".mkd", REG_SZ, "mkdfile", 0);
  RegSetValue(HKEY_CLASSES_ROOT, "mkdfile\\shell\\open\\command", REG_SZ, (recorder_ + " -o %1").c_str(), 0);
  EXPECT_TRUE(open(dos_ + "\\NOTES.MKD", dos_));
  EXPECT_EQ(recorded(), dir_ + "\n-o\n" + dir_ + "/NOTES.MKD\nend\n");
  EXPECT_TRUE(answers.boxes.empty());
}

TEST_F(LaunchTest, ADocumentOpensThroughWinIniExtensions) {
  BoxAnswers answers;
  testsupport::writeFile(dir_ + "/LETTER.WRI", "text");
  WriteProfileString("extensions", "wri", (recorder_ + " ^.wri").c_str());
  EXPECT_TRUE(open("LETTER.WRI", dos_));
  EXPECT_EQ(recorded(), dir_ + "\n" + dir_ + "/LETTER.WRI\nend\n");
  EXPECT_TRUE(answers.boxes.empty());
}

// Failures the host really gives: one box each, under "Open Error" with the exclamation icon,
// owned by the view, and the normal cursor once it is over.
TEST_F(LaunchTest, AFailedStartShowsOneBoxNamingTheReason) {
  testsupport::writeFile(dir_ + "/WIN32.EXE", fixtures::peFile({}));
  testsupport::writeFile(dir_ + "/WIN16.EXE", fixtures::neFile({}));
  testsupport::writeFile(dir_ + "/DATA.ZQX", "data");
  RegSetValue(HKEY_CLASSES_ROOT, ".zqx", REG_SZ, "zqxfile", 0);
  setenv("PATH", dir_.c_str(), 1);  // no host opener for the unassociated document
  struct Case {
    const char* name;
    std::string command, directory, text;
  };
  const Case cases[] = {
      {"missing program", dos_ + "\\MISSING.EXE", dos_, "File not found."},
      {"missing directory", recorder_, dos_ + "\\NODIR", "Path not found."},
      {"32-bit program", "WIN32.EXE", dos_,
       "Cannot load application.  It requires Microsoft Windows 32-bit extensions."},
      {"16-bit program", "WIN16.EXE", dos_, "EXE is invalid."},
      {"no association", "DATA.ZQX", dos_, "Cannot open file.  Unknown error."},
      {"leading blank", " " + recorder_, dos_, "Path not found."},
  };
  const HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND hOwner = nullptr;
    HCURSOR hDuring = nullptr;
    std::vector<testsupport::Box> boxes;
    user::automation::ScopedMessageBoxHandler handler([&](user::automation::MessageBoxView& box) {
      boxes.push_back({box.text(), box.caption(), box.style()});
      hOwner = box.owner();
      hDuring = GetCursor();
      return IDOK;
    });
    SetCursor(hArrow);
    EXPECT_FALSE(open(c.command, c.directory));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].caption, "Open Error");
    EXPECT_EQ(boxes[0].style, UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(hOwner, view()->m_hWnd);
    // The wait is over before the box comes up, and stays over after it.
    EXPECT_EQ(hDuring, hArrow);
    EXPECT_EQ(GetCursor(), hArrow);
  }
}

// Every result of 32 or less, including those this host never gives, has its text.
TEST_F(LaunchTest, EveryFailureResultHasItsMessage) {
  const std::pair<UINT, const char*> cases[] = {
      {0, "Out of memory/EXE is invalid or corrupt."},
      {1, "Cannot open file.  Unknown error."},
      {2, "File not found."},
      {3, "Path not found."},
      {4, "Cannot open file.  Unknown error."},
      {5, "Network or sharing error."},
      {6, "Cannot open file.  Unknown error."},
      {7, "Cannot open file.  Unknown error."},
      {8, "Insufficient memory to load application."},
      {9, "Cannot open file.  Unknown error."},
      {10, "Application uses an incorrect version of Windows."},
      {11, "EXE is invalid."},
      {12, "Application uses the wrong operating system."},
      {13, "Cannot load MS-DOS 4.0 application."},
      {14, "Unknown EXE type."},
      {15, "Cannot load real-mode application."},
      {16, "Cannot load second instance of application."},
      {17, "Cannot open file.  Unknown error."},
      {18, "Cannot open file.  Unknown error."},
      {19, "Cannot load compressed EXE.  You must decompress it first."},
      {20, "Invalid or corrupt DLL."},
      {21, "Cannot load application.  It requires Microsoft Windows 32-bit extensions."},
      {22, "Cannot open file.  Unknown error."},
      {28, "Cannot open file.  Unknown error."},
      {29, "Cannot open file.  Unknown error."},
      {31, "Cannot open file.  Unknown error."},
      {32, "Cannot open file.  Unknown error."},
  };
  for (const auto& [nResult, text] : cases) {
    EXPECT_EQ(std::string(AfxLoadString(CFolderApp::ExecuteErrorString(nResult))), text) << nResult;
  }
  EXPECT_EQ(std::string(AfxLoadString(IDS_OPEN_ERROR)), "Open Error");
}

// The wait cursor is up while ShellExecute runs and gone when it has returned. The document
// opens through its registered DDE command, sent to a server of the test that reads the cursor
// as the command arrives, while the program is still inside ShellExecute.
TEST_F(LaunchTest, TheWaitCursorIsUpWhileTheShellStartsTheFile) {
  testsupport::ScriptedDdeServer server(QStringLiteral("org.pelmora.Dde.WAITTEST"), false);
  ASSERT_TRUE(server.serving());
  RegSetValue(HKEY_CLASSES_ROOT, ".wtt", REG_SZ, "wttfile", 0);
  RegSetValue(HKEY_CLASSES_ROOT, "wttfile\\shell\\open\\command", REG_SZ, "NOSUCH.EXE %1", 0);
  RegSetValue(HKEY_CLASSES_ROOT, "wttfile\\shell\\open\\ddeexec", REG_SZ, "[open(\"%1\")]", 0);
  RegSetValue(HKEY_CLASSES_ROOT, "wttfile\\shell\\open\\ddeexec\\application", REG_SZ, "WAITTEST", 0);
  testsupport::writeFile(dir_ + "/NOTE.WTT", "x");
  std::atomic<HCURSOR> during{nullptr};
  server.beforeAnswer([&] { during = GetCursor(); });
  const HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
  SetCursor(hArrow);
  BoxAnswers answers;
  EXPECT_TRUE(open(dos_ + "\\NOTE.WTT", dos_));
  EXPECT_TRUE(answers.boxes.empty());
  ASSERT_EQ(server.executes().size(), 1u);
  EXPECT_EQ(during.load(), LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(GetCursor(), hArrow);
}

TEST_F(LaunchTest, LaterWaitsEndWithTheNormalCursor) {
  BoxAnswers answers;
  const HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
  SetCursor(hArrow);
  EXPECT_FALSE(open(dos_ + "\\MISSING.EXE", dos_));
  app->DoWaitCursor(1);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
  app->DoWaitCursor(-1);
  EXPECT_EQ(GetCursor(), hArrow);
}

}  // namespace
