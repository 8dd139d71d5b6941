// The shell opener as the host desktop's entries run it: a command line started in its
// directory, documents opened through their association on the environment given by --root,
// and failures reported with the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "host/environment.h"
#include "shell/hostdesktop_p.h"
#include "shell/shell.h"
#include "tests/support/commands.h"
#include "tests/support/support.h"

namespace {

using Outcome = testsupport::CommandOutput;

Outcome opener(const std::string& args) {
  return testsupport::runCommand(shell::openerPath() + " --root " + testsupport::rootDir() + " " + args);
}

std::string drive(const std::string& path) { return testsupport::rootDir() + "/drive_c/" + path; }

class Opener : public testing::Test {
 protected:
  void SetUp() override {
    host::rootDirectory();
    // A host program that writes its argument and working directory beside itself.
    testsupport::writeFile(drive("APPS/SHOW.SH"),
                           "#!/bin/sh\necho \"$1 $(pwd)\" > \"$(dirname \"$0\")/SHOWN\"\n");
    chmod(drive("APPS/SHOW.SH").c_str(), 0755);
    testsupport::writeFile(drive("DOCS/LETTER.TXT"), "text\n");
  }
  std::string shown() {
    for (int i = 0; i < 100 && testsupport::readFile(drive("APPS/SHOWN")).empty(); ++i) usleep(20000);
    return testsupport::readFile(drive("APPS/SHOWN"));
  }
};

TEST_F(Opener, RunsACommandLineInItsDirectory) {
  Outcome o = opener("--dir 'C:\\DOCS' --run 'C:\\APPS\\SHOW.SH LETTER.TXT'");
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_EQ(shown(), "LETTER.TXT " + drive("DOCS") + "\n");
}

TEST_F(Opener, OpensADocumentWithTheProgramOfItsType) {
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".txt", REG_SZ, "txtfile", 0), ERROR_SUCCESS);
  ASSERT_EQ(
      RegSetValue(HKEY_CLASSES_ROOT, "txtfile\\shell\\open\\command", REG_SZ, "C:\\APPS\\SHOW.SH %1", 0),
      ERROR_SUCCESS);
  // The host names the file by its host path, as a file manager's %f does.
  Outcome o = opener("'" + drive("DOCS/LETTER.TXT") + "'");
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_EQ(shown().substr(0, drive("DOCS/LETTER.TXT").size()), drive("DOCS/LETTER.TXT"));
}

TEST_F(Opener, FailuresSayWhy) {
  struct Case {
    const char* name;
    std::string args, says;
  } cases[] = {
      {"a missing program", "--run 'C:\\APPS\\NONE.EXE'", "The file was not found."},
      {"a missing document", "/nowhere/GONE.FOL", "The path was not found."},
      {"no arguments", "", "usage:"},
  };
  for (const Case& c : cases) {
    Outcome o = opener(c.args);
    EXPECT_NE(o.status, 0) << c.name;
    EXPECT_NE(o.output.find(c.says), std::string::npos) << c.name << ": " << o.output;
  }
}

}  // namespace
