// FindExecutable: programs give themselves, documents their program through REG.DAT, then
// WIN.INI [extensions], found along the search order; and the classic error results.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "host/environment.h"
#include "kernel/kernel.h"
#include "shell/shell.h"
#include "tests/support/support.h"
#include "user/user.h"

namespace {

// Asks FindExecutable for the program of a file and compares both the returned number and the path
// it writes. SetUp puts programs in the Windows directory, a temporary directory and a directory
// on PATH, and links extensions to them in the registration database and WIN.INI. One table of
// cases then covers successes, the other failures. Found paths are compared in upper case, so a
// difference in case alone does not fail a test.
std::string upper(std::string s) {
  AnsiUpper(s.data());
  return s;
}

class FindExecutableTest : public testing::Test {
 protected:
  void SetUp() override {
    apps_ = testsupport::makeTempDir("apps");
    appsDos_ = *host::toDosPath(apps_);
    windows_ = *host::toHostPath(std::string(host::kWindowsDirectory));
    testsupport::writeFile(apps_ + "/TOOL.EXE", "MZ");
    testsupport::writeFile(apps_ + "/NOTE.TXT", "text");
    testsupport::writeFile(apps_ + "/LETTER.WRI", "text");
    testsupport::writeFile(apps_ + "/BOTH.DOC", "text");
    testsupport::writeFile(apps_ + "/DATA.XYZ", "data");
    testsupport::writeFile(apps_ + "/ORPHAN.ABC", "data");
    testsupport::writeFile(apps_ + "/WRITE.EXE", "MZ");
    testsupport::writeFile(windows_ + "/EDIT.EXE", "MZ");
    testsupport::writeFile(windows_ + "/WORD.EXE", "MZ");
    std::string bin = testsupport::makeTempDir("bin");
    testsupport::writeFile(bin + "/mytool", "#!/bin/sh\n");
    chmod((bin + "/mytool").c_str(), 0755);
    // Goes in front of the old PATH, so this mytool is found before another of that name, while
    // the system's own commands stay reachable.
    setenv("PATH", (bin + ":" + std::getenv("PATH")).c_str(), 1);
    binDos_ = *host::toDosPath(bin);

    // Two steps lead to the program: .txt names the type txtfile, whose open command names
    // edit.exe, which is then found in the Windows directory.
    RegSetValue(HKEY_CLASSES_ROOT, ".txt", REG_SZ, "txtfile", 0);
    RegSetValue(HKEY_CLASSES_ROOT, "txtfile\\shell\\open\\command", REG_SZ, "edit.exe %1", 0);
    RegSetValue(HKEY_CLASSES_ROOT, ".doc", REG_SZ, "docfile", 0);
    // Quotes and arguments belong to the command line, not the result: BOTH.DOC is expected to
    // give the path of WORD.EXE alone.
    RegSetValue(HKEY_CLASSES_ROOT, "docfile\\shell\\open\\command", REG_SZ, "\"word.exe\" /n \"%1\"", 0);
    RegSetValue(HKEY_CLASSES_ROOT, ".abc", REG_SZ, "abcfile", 0);
    // SetUp writes no NOPROG.EXE, so ORPHAN.ABC has an association that leads nowhere.
    RegSetValue(HKEY_CLASSES_ROOT, "abcfile\\shell\\open\\command", REG_SZ, "NOPROG.EXE %1", 0);
    WriteProfileString("extensions", "wri", "write.exe ^.wri");
    // Links .doc a second time, to write.exe: were WIN.INI read first, BOTH.DOC would give
    // WRITE.EXE instead of WORD.EXE.
    WriteProfileString("extensions", "doc", "write.exe ^.doc");
  }

  std::string apps_, appsDos_, windows_, binDos_;
};

TEST_F(FindExecutableTest, ProgramsAndDocumentsFindTheirProgram) {
  struct Case {
    std::string file, dir, expected;
  };
  const std::string win = std::string(host::kWindowsDirectory);
  const Case cases[] = {
      {"TOOL.EXE", appsDos_, appsDos_ + "\\TOOL.EXE"},         // a program in the directory
      {appsDos_ + "\\tool.exe", "", appsDos_ + "\\TOOL.EXE"},  // with its path, any case
      {"EDIT", "", win + "\\EDIT.EXE"},                        // along the search order
      {"mytool", "", binDos_ + "\\MYTOOL"},                    // a host program on PATH
      {"NOTE.TXT", appsDos_, win + "\\EDIT.EXE"},              // REG.DAT
      {"BOTH.DOC", appsDos_, win + "\\WORD.EXE"},              // REG.DAT before WIN.INI
      {"LETTER.WRI", appsDos_, appsDos_ + "\\WRITE.EXE"},      // WIN.INI [extensions]
      {"Z:" + upper(apps_ + "/letter.wri"), appsDos_, appsDos_ + "\\WRITE.EXE"},  // '/' and any case
  };
  for (const Case& c : cases) {
    char result[260] = "x";
    HINSTANCE r = FindExecutable(c.file.c_str(), c.dir.c_str(), result);
    // Values above 32 mean success; error codes are 32 or below.
    EXPECT_GT(reinterpret_cast<std::uintptr_t>(r), 32u) << c.file;
    EXPECT_EQ(upper(result), upper(c.expected)) << c.file;
  }
}

TEST_F(FindExecutableTest, FailuresGiveTheClassicResultsAndAnEmptyPath) {
  struct Case {
    std::string file, dir;
    std::uintptr_t expected;
  };
  // DATA.XYZ exists but has no link, while MISSING.TXT has a link but no file, so both the
  // document and its association are checked.
  const Case cases[] = {
      {"DATA.XYZ", appsDos_, SE_ERR_NOASSOC},  // no association
      {"ORPHAN.ABC", appsDos_, SE_ERR_FNF},    // the associated program is missing
      {"MISSING.TXT", appsDos_, SE_ERR_FNF},
      {"C:\\NO\\SUCH\\DIR\\A.TXT", "", SE_ERR_PNF},
      {"Q:\\A.TXT", "", SE_ERR_PNF},  // a drive that does not exist
      {"", appsDos_, SE_ERR_FNF},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so the empty string expected below has to come from FindExecutable
    // clearing the buffer.
    char result[260] = "unchanged";
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(FindExecutable(c.file.c_str(), c.dir.c_str(), result)),
              c.expected)
        << c.file;
    EXPECT_STREQ(result, "") << c.file;
  }
}

}  // namespace
