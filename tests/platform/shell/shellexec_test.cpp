// ShellExecute starting real host programs: programs with parameters, documents through REG.DAT
// and WIN.INI associations, DDE commands to a running or a newly started server, the host's
// default application, and the classic error results.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/environment.h"
#include "kernel/kernel.h"
#include "shell/shell.h"
#include "tests/support/icon_fixtures.h"
#include "tests/support/support.h"

namespace {

using namespace std::chrono_literals;

// Runs ShellExecute against small scripts and a DDE server that log what they were given, then
// compares the logs. code() turns the returned handle into a number: above 32 means started,
// anything else is an error result. The started programs run on their own, so a test first checks
// that number and then polls a file for an end marker. The fixtures keep host paths and DOS paths
// side by side, because calls take the DOS form while programs see the host form.
std::uintptr_t code(HINSTANCE h) { return reinterpret_cast<std::uintptr_t>(h); }

// The file's text once it holds `until` (the programs run on their own); empty after 15 s.
std::string waitForFile(const std::string& path, const std::string& until = "\n") {
  // A file that exists but lacks the marker counts as unfinished, so polling goes on. The steady
  // clock keeps the limit unaffected by changes to the system time.
  for (auto end = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < end;) {
    std::string text = testsupport::readFile(path);
    if (text.find(until) != std::string::npos) return text;
    std::this_thread::sleep_for(20ms);
  }
  return {};
}

class ShellExecuteTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::makeTempDir("work");
    dos_ = *host::toDosPath(dir_);
    // Writes its working directory and each argument on a line of its own, then "end".
    recorder_ = writeProgram(
        "record.sh", "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo end; } > \"" +
                         dir_ + "/out.tmp\"\nmv \"" + dir_ + "/out.tmp\" \"" + dir_ + "/out\"\n");
  }

  // Takes a bare file name and returns the DOS path that ShellExecute and registry commands take.
  // The mode change matters because a script without execute permission cannot be started.
  std::string writeProgram(const std::string& name, const std::string& text) {
    std::string path = testsupport::writeFile(dir_ + "/" + name, text);
    chmod(path.c_str(), 0755);
    return *host::toDosPath(path);
  }

  // The recorder writes to out.tmp and renames it within the same directory, so "out" appears
  // complete or not at all.
  std::string recorded() { return waitForFile(dir_ + "/out", "end\n"); }

  // dir_ is the host path of the work directory and dos_ the same directory in DOS form. recorder_
  // is the script's DOS path.
  std::string dir_, dos_, recorder_;
};

TEST_F(ShellExecuteTest, StartsAHostProgramWithItsParametersAsArguments) {
  const std::string winIni = std::string(host::kWindowsDirectory) + "\\WIN.INI";
  WriteProfileString("Desktop", "IconSpacing", "75");  // makes WIN.INI exist
  HINSTANCE r = ShellExecute(nullptr, "open", recorder_.c_str(), (winIni + " plain  \"two words\"").c_str(),
                             dos_.c_str(), 5);
  ASSERT_GT(code(r), 32u);
  // The WIN.INI argument went in as a DOS path and arrives as a host path. The double blank yields
  // no empty argument, and the quotes group two words into one argument without being passed on.
  EXPECT_EQ(recorded(), dir_ + "\n" + *host::toHostPath(winIni) + "\nplain\ntwo words\nend\n");
}

TEST_F(ShellExecuteTest, OpensADocumentThroughItsRegisteredCommandWithoutAShell) {
  // A file name a command interpreter would act on: it must reach the program as one argument.
  const std::string doc = testsupport::writeFile(dir_ + "/my notes;$(touch pwned).mkd", "notes");
  RegSetValue(HKEY_CLASSES_ROOT, ".mkd", REG_SZ, "mkdfile", 0);
  // The %1 is not quoted, yet the name with its blank and semicolon has to arrive as a single
  // argument.
  RegSetValue(HKEY_CLASSES_ROOT, "mkdfile\\shell\\open\\command", REG_SZ, (recorder_ + " -o %1").c_str(), 0);
  // A null operation uses the command registered under "open".
  HINSTANCE r = ShellExecute(nullptr, nullptr, (*host::toDosPath(doc)).c_str(), nullptr, dos_.c_str(), 5);
  ASSERT_GT(code(r), 32u);
  EXPECT_EQ(recorded(), dir_ + "\n-o\n" + doc + "\nend\n");
  // The program's working directory is dir_, so this is where the file would appear if the $(...)
  // in the name had been executed.
  EXPECT_FALSE(std::ifstream(dir_ + "/pwned").good());
}

TEST_F(ShellExecuteTest, OpensADocumentThroughWinIniExtensions) {
  testsupport::writeFile(dir_ + "/LETTER.WRI", "text");
  // The caret stands for the document's path without its extension, so "^.wri" names LETTER.WRI.
  // The program has no directory and is found in the working directory.
  WriteProfileString("extensions", "wri", "record.sh ^.wri");
  ASSERT_GT(code(ShellExecute(nullptr, "open", "LETTER.WRI", nullptr, dos_.c_str(), 5)), 32u);
  EXPECT_EQ(recorded(), dir_ + "\n" + dir_ + "/LETTER.WRI\nend\n");
}

class ShellExecuteDde : public ShellExecuteTest {
 protected:
  void SetUp() override {
    // The base part has to run first, since the paths and registry commands below are built from
    // dir_.
    ShellExecuteTest::SetUp();
    // Built beside the test program.
    server_ = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "shell_test_ddeserver";
    doc_ = *host::toDosPath(testsupport::writeFile(dir_ + "/FOLDER.TST", "x"));
    RegSetValue(HKEY_CLASSES_ROOT, ".tst", REG_SZ, "tstfile", 0);
    const std::string command = *host::toDosPath(server_) + " TESTSRV system " + dir_ + "/dde %1";
    RegSetValue(HKEY_CLASSES_ROOT, "tstfile\\shell\\open\\command", REG_SZ, command.c_str(), 0);
    RegSetValue(HKEY_CLASSES_ROOT, "tstfile\\shell\\open\\ddeexec", REG_SZ, "[open(\"%1\")]", 0);
    // The application key names the DDE server to look for. The ddeexec text is what gets sent to
    // it, the command line what starts it if it is not running.
    RegSetValue(HKEY_CLASSES_ROOT, "tstfile\\shell\\open\\ddeexec\\application", REG_SZ, "TESTSRV", 0);
  }
  std::string server_, doc_;
};

TEST_F(ShellExecuteDde, ARunningServerGetsTheCommand) {
  WinExec((*host::toDosPath(server_) + " TESTSRV system " + dir_ + "/dde").c_str(), 5);
  // Without waiting for "ready" the call below could find no server yet and start another one.
  ASSERT_NE(waitForFile(dir_ + "/dde", "ready\n"), "");
  ASSERT_GT(code(ShellExecute(nullptr, "open", doc_.c_str(), nullptr, nullptr, 5)), 32u);
  // The empty args line belongs to the server started by hand, without a document, so the document
  // came only through the DDE command.
  EXPECT_EQ(waitForFile(dir_ + "/dde", "execute"), "args\nready\nexecute [open(\"" + doc_ + "\")]\n");
}

TEST_F(ShellExecuteDde, TheCommandStartsTheServerAndThenSendsIt) {
  ASSERT_GT(code(ShellExecute(nullptr, "open", doc_.c_str(), nullptr, nullptr, 5)), 32u);
  // The same document shows in two forms: the command line gets the host path, the DDE command
  // keeps the DOS path.
  EXPECT_EQ(waitForFile(dir_ + "/dde", "execute"),
            "args [" + dir_ + "/FOLDER.TST]\nready\nexecute [open(\"" + doc_ + "\")]\n");
}

// Without an association the host's opener picks the application registered for the file's
// type: here a desktop entry of the test's own data directory, set as the default for text.
TEST_F(ShellExecuteTest, OpensAnUnassociatedDocumentInTheHostsDefaultApplication) {
  if (access("/usr/bin/gio", X_OK) != 0 && access("/usr/bin/xdg-open", X_OK) != 0)
    GTEST_SKIP() << "no opener";
  const std::string data = testsupport::makeTempDir("xdg-data"),
                    config = testsupport::makeTempDir("xdg-config");
  // Started programs inherit these variables, so they must be set before ShellExecute runs the
  // opener.
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  testsupport::writeFile(data + "/applications/recorder.desktop",
                         "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" +
                             *host::toHostPath(recorder_) + " %f\nMimeType=text/plain;\n");
  testsupport::writeFile(config + "/mimeapps.list", "[Default Applications]\ntext/plain=recorder.desktop\n");
  const std::string doc = testsupport::writeFile(dir_ + "/readme.txt", "plain text\n");
  ASSERT_GT(code(ShellExecute(nullptr, "open", (*host::toDosPath(doc)).c_str(), nullptr, dos_.c_str(), 5)),
            32u);
  // Only the end of the record is compared. The first line, the working directory, is left open
  // because the host's opener does the starting.
  EXPECT_NE(recorded().find(doc + "\nend\n"), std::string::npos);
}

TEST_F(ShellExecuteTest, FailuresGiveTheClassicResults) {
  testsupport::writeFile(dir_ + "/WIN32.EXE", fixtures::peFile({}));
  testsupport::writeFile(dir_ + "/WIN16.EXE", fixtures::neFile({}));
  testsupport::writeFile(dir_ + "/SCRIPT.BAT", "#!/bin/sh\n");  // not executable
  testsupport::writeFile(dir_ + "/DATA.ZQX", "data");
  RegSetValue(HKEY_CLASSES_ROOT, ".zqx", REG_SZ, "zqxfile", 0);
  // With PATH reduced to the work directory, neither gio nor xdg-open can be found, so an
  // unassociated document has nothing to fall back on.
  setenv("PATH", dir_.c_str(), 1);  // no host opener either
  struct Case {
    const char* op;
    std::string file, dir;
    std::uintptr_t expected;
  };
  // A missing file and a missing directory give different codes, and a missing working directory
  // counts as the latter. DATA.ZQX has a registered type but no command, and a script has no
  // "print" command, so both end as no association.
  const Case cases[] = {
      {"open", "MISSING.EXE", dos_, SE_ERR_FNF},
      {"open", "record.sh", dos_ + "\\NODIR", SE_ERR_PNF},
      {"open", "C:\\NODIR\\A.EXE", "", SE_ERR_PNF},
      {"open", "WIN32.EXE", dos_, 21},
      {"open", "WIN16.EXE", dos_, 11},
      {"open", "SCRIPT.BAT", dos_, SE_ERR_ACCESSDENIED},
      {"open", "DATA.ZQX", dos_, SE_ERR_NOASSOC},
      {"print", "record.sh", dos_, SE_ERR_NOASSOC},
      {"open", "", dos_, SE_ERR_FNF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(code(ShellExecute(nullptr, c.op, c.file.c_str(), "", c.dir.c_str(), 5)), c.expected) << c.file;
  }
}

}  // namespace
