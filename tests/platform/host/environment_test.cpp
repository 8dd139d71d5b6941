// The environment: the default machine, DOS paths on host directories and back, the current
// directory, and the pieces of the DOS search order.
#include "host/environment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

std::string helper() { return testsupport::binDir() + "/pelmora-test-task"; }

bool isExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// The default machine of a fresh root, with the launcher pointing at the Program Manager
// stand-in of the given build directory.
void expectDefaultMachine(const std::string& root, const std::string& binDir) {
  // The link text is relative and resolves from inside dosdevices, so ../drive_c lands in the
  // drive_c of the same root; z: is absolute and covers the whole host file system.
  EXPECT_EQ(fs::read_symlink(root + "/dosdevices/c:"), "../drive_c");
  EXPECT_EQ(fs::read_symlink(root + "/dosdevices/z:"), "/");
  const std::string windows = root + "/drive_c/WINDOWS";
  EXPECT_TRUE(fs::is_directory(windows + "/SYSTEM"));
  // SYSTEM.INI and REG.DAT are compared byte for byte, line ends included, while WIN.INI and the
  // launchers are searched for one telling part, so other text in them may change freely.
  EXPECT_EQ(readFile(windows + "/SYSTEM.INI"), "[boot]\r\nshell=\r\nreboot=\r\nwm=openbox\r\n");
  EXPECT_EQ(readFile(windows + "/REG.DAT"), "REGEDIT\n");
  EXPECT_NE(readFile(windows + "/WIN.INI").find("[windows]"), std::string::npos);
  EXPECT_TRUE(isExecutable(windows + "/WINFILE.EXE"));
  EXPECT_NE(readFile(windows + "/WINFILE.EXE").find("xdg-open"), std::string::npos);
  EXPECT_TRUE(isExecutable(windows + "/PROGMAN.EXE"));
  // The single quotes keep a build path with blanks in one piece, and "$@" hands on the launcher's
  // arguments unsplit.
  EXPECT_NE(readFile(windows + "/PROGMAN.EXE").find("exec '" + binDir + "/pelmora-progman' \"$@\""),
            std::string::npos);
}

TEST(Environment, RootIsMadeWithItsDefaultsOnFirstUse) {
  EXPECT_EQ(host::rootDirectory(), testsupport::rootDir());
  expectDefaultMachine(testsupport::rootDir(), testsupport::binDir());
}

TEST(Environment, RootFollowsXdgDataHomeWithoutPelmoraRoot) {
  const std::string data = testsupport::makeTempDir("xdg");
  unsetenv("PELMORA_ROOT");
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  // The variables change first and the reset follows, so that the next rootDirectory() works out
  // the root from the new values.
  host::resetEnvironment();
  EXPECT_EQ(host::rootDirectory(), data + "/pelmora");
  EXPECT_TRUE(fs::exists(data + "/pelmora/drive_c/WINDOWS/WIN.INI"));
  // Puts the shared test root back, so that later code in this process does not go on using the
  // temporary one.
  setenv("PELMORA_ROOT", testsupport::rootDir().c_str(), 1);
  host::resetEnvironment();
}

// Programs making the defaults at once all see a complete machine; what the user changed stays.
TEST(Environment, MakingTheDefaultsTwiceOrAtOnceIsHarmless) {
  const std::string root = testsupport::makeTempDir("fresh");
  setenv("PELMORA_ROOT", root.c_str(), 1);
  {
    // All six are started before any output is read, so that their first uses of the empty root
    // can overlap.
    std::vector<std::unique_ptr<testsupport::ChildProcess>> programs;
    for (int i = 0; i < 6; ++i)
      programs.push_back(
          std::make_unique<testsupport::ChildProcess>(std::vector<std::string>{helper(), "root"}));
    for (auto& p : programs) {
      EXPECT_EQ(p->readLine(), root);
      EXPECT_EQ(p->wait(), 0);
    }
  }
  expectDefaultMachine(root, testsupport::binDir());
  // One file and one link now differ from the defaults; after the reset, rootDirectory() meets an
  // existing root and must leave both as they are.
  writeFile(root + "/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nshell=mine\r\n");
  fs::remove(root + "/dosdevices/z:");
  fs::create_symlink("/tmp", root + "/dosdevices/z:");
  host::resetEnvironment();
  EXPECT_EQ(host::rootDirectory(), root);
  EXPECT_EQ(readFile(root + "/drive_c/WINDOWS/SYSTEM.INI"), "[boot]\r\nshell=mine\r\n");
  EXPECT_EQ(fs::read_symlink(root + "/dosdevices/z:"), "/tmp");
  setenv("PELMORA_ROOT", testsupport::rootDir().c_str(), 1);
  host::resetEnvironment();
}

// Polls every 10 ms, up to 2000 times or about 20 seconds. The last look decides the result, so a
// file that comes up during the final sleep still counts.
bool appears(const std::string& path) {
  for (int i = 0; i < 2000 && !fs::exists(path); ++i) usleep(10000);
  return fs::exists(path);
}

// A program that writes its arguments, one a line, to the file named by $REPORT.
const char kReporter[] =
    "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$REPORT.tmp\" && mv \"$REPORT.tmp\" \"$REPORT\"\n";

// A launcher whose stand-in is gone is made again by a program of a build that has one, and
// starts that one with its arguments; a working launcher is left alone.
TEST(Environment, ProgramManagerLauncherIsRemadeWhenItPointsNowhere) {
  const std::string build = testsupport::makeTempDir("otherbuild");
  const std::string report = build + "/report";
  setenv("REPORT", report.c_str(), 1);
  fs::copy_file(helper(), build + "/pelmora-test-task");
  writeFile(build + "/pelmora-progman", kReporter);
  chmod((build + "/pelmora-progman").c_str(), 0755);
  const std::string launcher = testsupport::rootDir() + "/drive_c/WINDOWS/PROGMAN.EXE";
  host::rootDirectory();

  // The named target does not exist, which is what makes this launcher count as broken.
  writeFile(launcher, "#!/bin/sh\nexec '/gone/pelmora-progman' \"$@\"\n");
  testsupport::ChildProcess({build + "/pelmora-test-task", "root"}).wait();
  EXPECT_NE(readFile(launcher).find("exec '" + build + "/pelmora-progman'"), std::string::npos);
  // The second argument holds a blank; two lines in the report show that it came through as one
  // argument.
  testsupport::ChildProcess({launcher, "one", "two words"}).wait();
  ASSERT_TRUE(appears(report));
  EXPECT_EQ(readFile(report), "one\ntwo words\n");

  const std::string working = "#!/bin/sh\nexec '" + build + "/pelmora-progman' \"$@\"\n# mine\n";
  writeFile(launcher, working);
  testsupport::ChildProcess({build + "/pelmora-test-task", "root"}).wait();
  EXPECT_EQ(readFile(launcher), working);
}

// WINFILE.EXE hands the host directory of drive C:'s root to the host's opener.
TEST(Environment, FileManagerLauncherOpensTheRootOfDriveC) {
  const std::string bin = testsupport::makeTempDir("opener");
  const std::string report = bin + "/report";
  setenv("REPORT", report.c_str(), 1);
  writeFile(bin + "/xdg-open", kReporter);
  chmod((bin + "/xdg-open").c_str(), 0755);
  // The reporter's directory comes first, so its xdg-open is found before an installed one; the
  // system directories stay because the script needs mv.
  setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
  host::rootDirectory();
  testsupport::ChildProcess({testsupport::rootDir() + "/drive_c/WINDOWS/WINFILE.EXE"}).wait();
  ASSERT_TRUE(appears(report));
  EXPECT_EQ(readFile(report), testsupport::rootDir() + "/drive_c\n");
}

class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    // Makes the default machine first: the files below go into its drive_c, and the d: link goes
    // into its dosdevices directory.
    host::rootDirectory();
    m_c = testsupport::rootDir() + "/drive_c";
    // The three readme names differ in case alone, so they are three files only on a
    // case-sensitive host file system. The last directory name is é in UTF-8.
    for (const char* f : {"Apps/Tool.exe", "Apps/Sub Dir/x.txt", "docs/README.TXT", "docs/readme.txt",
                          "docs/ReadMe.Txt", "caf\xc3\xa9/menu.txt"}) {
      writeFile(m_c + "/" + f, "x");
    }
    m_cd = testsupport::makeTempDir("cdrom");
    writeFile(m_cd + "/SETUP.INF", "x");
    // This overload throws when the link exists, so each test needs a root where d: is still
    // undefined.
    fs::create_symlink(m_cd, testsupport::rootDir() + "/dosdevices/d:");
    host::setCurrentDosDirectory("C:\\");
  }
  std::string m_c;
  std::string m_cd;
};

TEST_F(Paths, DosPathsMapComponentByComponentIgnoringCase) {
  struct Row {
    const char* dos;
    const char* cwd;
    std::string host;
  } rows[] = {
      {"C:\\APPS\\TOOL.EXE", "C:\\", m_c + "/Apps/Tool.exe"},
      {"c:/apps/tool.exe", "C:\\", m_c + "/Apps/Tool.exe"},
      {"C:\\apps\\SUB DIR\\X.TXT", "C:\\", m_c + "/Apps/Sub Dir/x.txt"},
      {"C:\\APPS\\NEW\\File.TXT", "C:\\", m_c + "/Apps/NEW/File.TXT"},  // new names keep their spelling
      {"C:\\Apps\\..\\APPS\\.\\\\TOOL.EXE", "C:\\", m_c + "/Apps/Tool.exe"},
      {"C:\\..\\..\\APPS", "C:\\", m_c + "/Apps"},                 // never above the root
      {"C:\\DOCS\\readme.txt", "C:\\", m_c + "/docs/readme.txt"},  // the exact match first
      {"C:\\docs\\ReadMe.Txt", "C:\\", m_c + "/docs/ReadMe.Txt"},  // the whole path as named
      {"C:\\Apps\\Sub Dir\\x.txt", "C:\\", m_c + "/Apps/Sub Dir/x.txt"},
      {"C:\\DOCS\\Readme.txt", "C:\\", m_c + "/docs/README.TXT"},        // else the first in sorted order
      {"C:\\CAF\xc9\\MENU.TXT", "C:\\", m_c + "/caf\xc3\xa9/menu.txt"},  // Windows-1252 É against UTF-8 é
      {"C:\\", "C:\\", m_c},
      {"C:", "C:\\", m_c},
      {"TOOL.EXE", "C:\\APPS", m_c + "/Apps/Tool.exe"},
      {"..\\DOCS", "C:\\APPS", m_c + "/docs"},
      {"\\DOCS", "C:\\APPS", m_c + "/docs"},
      {"C:TOOL.EXE", "C:\\APPS", m_c + "/Apps/Tool.exe"},
      {"d:\\setup.inf", "C:\\", m_cd + "/SETUP.INF"},
      {"D:SETUP.INF", "C:\\APPS", m_cd + "/SETUP.INF"},  // another drive: from its root
      {"Z:\\TMP", "C:\\", "/tmp"},
  };
  // Each row sets its own current directory, so the rows do not depend on their order. For
  // example, ..\DOCS from C:\APPS drops APPS and then finds docs.
  for (const Row& row : rows) {
    host::setCurrentDosDirectory(row.cwd);
    EXPECT_EQ(host::toHostPath(row.dos), row.host) << row.dos << " in " << row.cwd;
  }
  // A drive letter without a link in dosdevices gives no path at all, unlike a missing file on a
  // known drive. The next check relies on the last row having left the current directory at C:\.
  EXPECT_EQ(host::toHostPath("Q:\\FILE"), std::nullopt);
  EXPECT_EQ(host::toHostPath("1:\\FILE"), m_c + "/1:/FILE");  // not a drive: a relative name
}

// With z: at /, a path below drive_c lies under two roots, and the longer one must win:
// drive_c/Apps is C:\Apps and not a long Z: path. /usr/bin lies under z: alone.
TEST_F(Paths, HostPathsMapBackThroughTheLongestRoot) {
  struct Row {
    std::string host;
    const char* dos;
  } rows[] = {
      {m_c + "/Apps/Tool.exe", "C:\\Apps\\Tool.exe"},
      {m_c, "C:\\"},
      {m_c + "/Apps/", "C:\\Apps"},
      {testsupport::rootDir() + "/dosdevices/c:/Apps", "C:\\Apps"},
      {m_c + "/caf\xc3\xa9", "C:\\caf\xe9"},
      {m_cd + "/SETUP.INF", "D:\\SETUP.INF"},
      {"/usr/bin", "Z:\\usr\\bin"},
      {"/", "Z:\\"},
  };
  for (const Row& row : rows) EXPECT_EQ(host::toDosPath(row.host), row.dos) << row.host;

  // Upper-casing a mapped path, as programs do, leads back to the same file.
  const std::string dos = *host::toDosPath(m_c + "/Apps/Sub Dir/x.txt");
  std::string upper = dos;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char above 0x7f can have.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(host::toHostPath(upper), m_c + "/Apps/Sub Dir/x.txt");

  // Without z: no root covers /usr/bin. No reset comes between, so the mapping has to notice the
  // removed link by itself.
  fs::remove(testsupport::rootDir() + "/dosdevices/z:");
  EXPECT_EQ(host::toDosPath("/usr/bin"), std::nullopt);
}

// A name with no ANSI form has no DOS path: with question marks in its place it would name
// another file that lies beside it.
TEST_F(Paths, ANameWithoutAnAnsiFormHasNoDosPath) {
  for (const char* other : {"??.fol", "L?.fol"}) testsupport::writeFile(m_c + "/NA/" + other, "other");
  for (const std::string name : {"\xe6\x97\xa5\xe6\x9c\xac.fol", "L\xc4.fol"}) {
    const std::string path = testsupport::writeFile(m_c + "/NA/" + name, "this");
    EXPECT_EQ(host::toDosPath(path), std::nullopt) << name;
  }
  EXPECT_EQ(host::toDosPath(m_c + "/NA/??.fol"), "C:\\NA\\??.fol");
}

TEST_F(Paths, CurrentDirectoryIsAnAbsoluteDosPath) {
  EXPECT_EQ(host::currentDosDirectory(), "C:\\");
  // The directory on disk is Apps, but the current directory keeps the spelling it was given;
  // slashes become backslashes.
  host::setCurrentDosDirectory("apps/sub dir");
  EXPECT_EQ(host::currentDosDirectory(), "C:\\apps\\sub dir");
  // From C:\apps\sub dir two of the three steps up reach the root and the third has no effect; the
  // closing backslash is dropped.
  host::setCurrentDosDirectory("..\\..\\..\\DOCS\\");
  EXPECT_EQ(host::currentDosDirectory(), "C:\\DOCS");
  host::setCurrentDosDirectory("d:");
  EXPECT_EQ(host::currentDosDirectory(), "D:\\");
  EXPECT_EQ(host::absoluteDosPath("x/./y"), "D:\\x\\y");
}

// Quotes group without ending a word, so a"b c"d is the single word ab cd. An empty pair of quotes
// gives an empty word, but an empty line gives no words.
TEST(CommandLine, SplitsAtBlanksWithQuotesGrouping) {
  struct Row {
    const char* line;
    std::vector<std::string> words;
  } rows[] = {
      {"notepad.exe  readme.txt", {"notepad.exe", "readme.txt"}},
      {"\t a \t", {"a"}},
      {"\"C:\\My Apps\\x.exe\" \"two words\" end", {"C:\\My Apps\\x.exe", "two words", "end"}},
      {"a\"b c\"d \"\"", {"ab cd", ""}},
      {"", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(host::splitCommandLine(row.line), row.words) << row.line;
}

TEST(CaseRules, CompareWindows1252LettersWithoutCase) {
  EXPECT_EQ(host::ansiCompareNoCase("Caf\xe9", "CAF\xc9"), 0);
  // These pairs are not 0x20 apart as é and É are: 0x9a and 0x8a differ by 0x10, 0xff and 0x9f by
  // 0x60. Flipping one bit would miss them.
  EXPECT_EQ(host::ansiCompareNoCase("\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f"), 0);
  // These two are 0x20 apart like a letter pair, yet are no letters and must stay different.
  EXPECT_NE(host::ansiCompareNoCase("\xd7", "\xf7"), 0);  // multiplication and division signs
  // The order ignores case too: as raw bytes "abc" would come after "ABD". In the next check the
  // shorter string comes first when it is a prefix of the other.
  EXPECT_LT(host::ansiCompareNoCase("abc", "ABD"), 0);
  EXPECT_LT(host::ansiCompareNoCase("ab", "ABC"), 0);
}

}  // namespace
