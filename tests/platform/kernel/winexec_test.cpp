// WinExec: the DOS search order, the arguments a host program receives, and the error codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/environment.h"
#include "kernel/kernel.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using testsupport::writeFile;

namespace {

// A program that writes its argv[0], its arguments and its working directory, one a line.
const char kReporter[] =
    "#!/bin/sh\n"
    "{ printf '%s\\n' \"$0\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; pwd; } > \"$REPORT.tmp\"\n"
    "mv \"$REPORT.tmp\" \"$REPORT\"\n";

// Gives each test a fresh report file, a host program directory at the front of PATH and C:\WORK
// as the current DOS directory. The started script finds the report path in REPORT, which it
// inherits from this process, so SetUp must run before any WinExec.
class WinExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_report = testsupport::makeTempDir("report") + "/out";
    setenv("REPORT", m_report.c_str(), 1);
    m_hostBin = testsupport::makeTempDir("hostbin");
    const char* path = std::getenv("PATH");
    setenv("PATH", (m_hostBin + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    fs::create_directories(*host::toHostPath("C:\\WORK"));
    host::setCurrentDosDirectory("C:\\WORK");
  }
  // Installs the reporter script under a DOS path and returns its host path, which is what the
  // script later reports as its argv[0]. The execute bit is needed for it to be started.
  std::string program(const std::string& dosPath) {
    const std::string host = *host::toHostPath(dosPath);
    writeFile(host, kReporter);
    chmod(host.c_str(), 0755);
    return host;
  }
  // The lines the started program reported; empty when it did not report within 20 s.
  std::vector<std::string> report() {
    // The script writes to a temporary name and then renames it, so a file that exists here is
    // complete.
    for (int i = 0; i < 2000 && !fs::exists(m_report); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::istringstream in(testsupport::readFile(m_report));
    // Removed so that the next call waits for a new report and does not read this one again.
    fs::remove(m_report);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string m_report;
  std::string m_hostBin;
};

// All four places hold the tool at first. Each round must start the earliest one left, which is
// then deleted to uncover the next: current directory, Windows directory, system directory, PATH.
TEST_F(WinExecTest, FollowsTheDosSearchOrder) {
  const std::string candidates[] = {program("C:\\WORK\\TOOL.EXE"), program("C:\\WINDOWS\\TOOL.EXE"),
                                    program("C:\\WINDOWS\\SYSTEM\\TOOL.EXE"), m_hostBin + "/tool.exe"};
  writeFile(candidates[3], kReporter);
  chmod(candidates[3].c_str(), 0755);
  for (const std::string& expected : candidates) {
    // Results above 31 mean that the program was started; lower ones are error codes.
    EXPECT_GT(WinExec("tool.exe", 5), 31u);
    const std::vector<std::string> lines = report();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], expected);
    fs::remove(expected);
  }
  EXPECT_EQ(WinExec("tool.exe", 5), 2u);
}

TEST_F(WinExecTest, NameWithoutExtensionMeansExeAndHostProgramsNeedNone) {
  const std::string exe = program("C:\\WINDOWS\\PROGRAM.EXE");
  EXPECT_GT(WinExec("PROGRAM", 5), 31u);
  // at(0) throws when nothing was reported, which fails the test instead of reading past the end.
  EXPECT_EQ(report().at(0), exe);
  writeFile(m_hostBin + "/hosttool", kReporter);
  chmod((m_hostBin + "/hosttool").c_str(), 0755);
  EXPECT_GT(WinExec("HOSTTOOL", 5), 31u);
  EXPECT_EQ(report().at(0), m_hostBin + "/hosttool");
}

TEST_F(WinExecTest, DosPathArgumentsReachHostProgramsAsHostPaths) {
  const std::string exe = program("C:\\APPS\\Run.exe");
  writeFile(*host::toHostPath("C:\\WORK\\Data.txt"), "x");
  // DATA.TXT is given once with its full path and once by a relative name, and both arrive as the
  // host path with the file's real spelling. The switches, the plain word and the path on an
  // unmapped drive stay as typed, and the quoted pair arrives as one argument without its quotes.
  ASSERT_GT(WinExec("c:\\apps\\RUN.EXE C:\\WORK\\DATA.TXT data.txt /S -v plain \"two words\" Q:\\X", 5), 31u);
  const std::vector<std::string> lines = report();
  const std::string data = *host::toHostPath("C:\\WORK\\Data.txt");
  const std::vector<std::string> expected = {
      exe, data, data, "/S", "-v", "plain", "two words", "Q:\\X", *host::toHostPath("C:\\WORK")};
  EXPECT_EQ(lines, expected);
}

// Code 2 stands for a file that is not found, 3 for a directory or drive that is not, and 11 for a
// file that is no program. A folder named like a program counts as not found.
TEST_F(WinExecTest, FailuresGiveTheClassicCodes) {
  writeFile(*host::toHostPath("C:\\APPS\\README.TXT"), "text\n");
  const std::string noShebang = *host::toHostPath("C:\\APPS\\TEXT.EXE");
  writeFile(noShebang, "neither a script nor a program\n");
  // Executable, so that the content alone is the reason for refusing it.
  chmod(noShebang.c_str(), 0755);
  fs::create_directories(*host::toHostPath("C:\\APPS\\FOLDER.EXE"));
  // The script itself exists, but starting it fails because its interpreter does not, and that is
  // reported as 2 as well.
  const std::string badInterpreter = *host::toHostPath("C:\\APPS\\BROKEN.EXE");
  writeFile(badInterpreter, "#!/no/such/interpreter\n");
  chmod(badInterpreter.c_str(), 0755);
  struct Row {
    const char* commandLine;
    UINT expected;
  } rows[] = {
      {"", 2},
      {"   ", 2},
      {"NOSUCH.EXE", 2},
      {"C:\\APPS\\NOSUCH.EXE", 2},
      {"C:\\NODIR\\TOOL.EXE", 3},
      {"Q:\\TOOL.EXE", 3},
      {"C:\\APPS\\FOLDER.EXE", 2},
      {"C:\\APPS\\README.TXT", 11},
      {"C:\\APPS\\TEXT.EXE", 11},
      {"C:\\APPS\\BROKEN.EXE", 2},
  };
  for (const Row& row : rows) EXPECT_EQ(WinExec(row.commandLine, 5), row.expected) << row.commandLine;
  EXPECT_EQ(WinExec(nullptr, 5), 2u);
}

}  // namespace
