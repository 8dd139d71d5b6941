// File copying: the parts' directories, expansion of mscompress files, the disk prompt, Cancel
// between files, a full disk, and the progress gauge.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "install/CCopyProgressDlg.h"
#include "install/CInstallWnd.h"
#include "install/CSetupSection.h"
#include "tests/install/setup_app.h"
#include "tests/support/superuser.h"

namespace {

namespace fs = std::filesystem;
using installtest::diskDir;
using installtest::hostPathOf;
using installtest::SetupAppTest;
using testsupport::Box;
using testsupport::BoxAnswers;
using testsupport::readFile;

// Bytes that compress well and badly in turns, as a program's files do.
std::string Content(std::size_t size, unsigned seed) {
  std::string s;
  s.reserve(size);
  while (s.size() < size) {
    // A linear congruential step: the same seed gives the same bytes on every run, and different
    // seeds keep the files of one test apart.
    seed = seed * 1103515245u + 12345u;
    // One bit of the state picks either a repeated phrase, which compresses well, or a single
    // scattered byte, which does not.
    if ((seed >> 20) & 1)
      s += "setup copies the files to the disk; ";
    else
      s += static_cast<char>(seed >> 24);
  }
  // The last phrase may run past the wanted size, so the text is cut to exactly that many bytes.
  s.resize(size);
  return s;
}

// Writes the file on the program's disk compressed by mscompress under the name `name`.
void CompressedOnDisk(const std::string& name, const std::string& bytes) {
  std::string plain = diskDir() + "/" + name + ".plain";
  testsupport::writeFile(plain, bytes);
  // A failed ASSERT here leaves only this helper; the calling test records the failure and goes
  // on.
  ASSERT_EQ(std::system(("mscompress '" + plain + "'").c_str()), 0);
  // mscompress appends "_" to the name it is given: for BIG.DA_ the input is BIG.DA_.plain and the
  // output BIG.DA_.plain_, which is then renamed to BIG.DA_.
  fs::rename(plain + "_", diskDir() + "/" + name);
  fs::remove(plain);
}

class CopyTest : public SetupAppTest {
 protected:
  // Host path of a file below C:\APP, the directory that most tests pass to setDestination, so
  // that results can be read with ordinary file calls.
  std::string dest(const std::string& rest) { return hostPathOf("C:\\APP\\" + rest); }
};

TEST_F(CopyTest, FilesAreExpandedByteForByteAndPlainOnesCopied) {
  const std::string big = Content(300000, 1), small = Content(1000, 2), plain = Content(5000, 3);
  CompressedOnDisk("BIG.DA_", big);
  CompressedOnDisk("SMALL.DA_", small);
  onDisk("PLAIN.DAT", plain);
  useScript(
      "[Parameters]\nSectionCount=1\nSection1=Main\n[Main]\nDirectory=%O\nFileCount=3\n"
      "File1=%I\\BIG.DA_,%O\\BIG.DAT,300000\nFile2=%I\\SMALL.DA_,%O\\SMALL.DAT,1000\n"
      "File3=%I\\PLAIN.DAT,%O\\PLAIN.DAT,5000\n");
  setDestination("C:\\APP");
  BoxAnswers boxes;
  ASSERT_TRUE(app->InstallFiles());
  // An empty list shows that neither a disk prompt nor an error report came up.
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(readFile(dest("BIG.DAT")), big);
  EXPECT_EQ(readFile(dest("SMALL.DAT")), small);
  EXPECT_EQ(readFile(dest("PLAIN.DAT")), plain);
  // nothing of the copying is left beside the files
  EXPECT_EQ(testsupport::listDirectory(dest("")),
            (std::vector<std::string>{"BIG.DAT", "PLAIN.DAT", "SMALL.DAT"}));
}

TEST_F(CopyTest, AnOlderFileIsReplaced) {
  // The older text is longer than the new one, so bytes left over from it would show in the
  // comparison.
  testsupport::writeFile(dest("TOOL.DAT"), "an older version that is longer than the new one");
  onDisk("TOOL.DAT", "new");
  useScript(
      "[Parameters]\nSectionCount=1\nSection1=Main\n[Main]\nDirectory=%O\nFileCount=1\n"
      "File1=%I\\TOOL.DAT,%O\\TOOL.DAT,3\n");
  setDestination("C:\\APP");
  ASSERT_TRUE(app->InstallFiles());
  EXPECT_EQ(readFile(dest("TOOL.DAT")), "new");
  // Exactly one entry may remain: a temporary or set-aside file would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(dest("")), fs::directory_iterator()), 1);
}

// What is at a destination when its file is installed, and what the copy does with it.
struct DestinationCase {
  // Becomes the last part of the test's name through the generator at the end of the table, so it
  // must be unique and hold only letters, digits or underscores.
  const char* name;
  void (*make)(const std::string& hostPath);  // what is there before
  const char* message;                        // the report, or nullptr for a copy that succeeds
  // Looks at what is at the destination once the installation has returned, whether it succeeded
  // or failed.
  void (*check)(const std::string& hostPath);
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const DestinationCase& c, std::ostream* os) { *os << c.name; }

// Keeps the permission bits and drops the file type. stat follows links, and a path that cannot be
// read gives 0, which no expected mode equals.
unsigned ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class Destination : public CopyTest, public ::testing::WithParamInterface<DestinationCase> {};

// The destination is opened as the classic open would open it: a directory of that name, or a
// read-only older file, cannot be created and stays as it was (never moved aside); a link is
// written through; an older file keeps its mode. Nothing of the copy is left beside it.
TEST_P(Destination, IsOpenedAsTheClassicOpenWould) {
  // C:\APP has to exist before the case puts its directory, file or link at C:\APP\DATA.
  fs::create_directories(dest(""));
  GetParam().make(dest("DATA"));
  onDisk("DATA", "the new file");
  useScript(
      "[Display]\nMessageBoxTitle=Setup\n[Parameters]\nSectionCount=1\nSection1=Main\n[Main]\nDirectory=%O\n"
      "FileCount=1\nFile1=%I\\DATA,%O\\DATA,12\n");
  setDestination("C:\\APP");
  // Taken after make has run, so DATA is already listed. The list must therefore be the same
  // afterwards in the succeeding cases as well as the failing ones.
  const std::vector<std::string> before = testsupport::listDirectory(dest(""));
  BoxAnswers boxes;
  BOOL installed;
  {
    // The superuser can normally write to a file of mode 0444, which would defeat the read-only
    // case when the tests run as root. The block limits the binding to the installation itself.
    testsupport::ModesBindTheSuperuser binding;
    installed = app->InstallFiles();
  }
  // A case with a message expects one error box and a failed installation; one without expects
  // success and no box at all.
  if (GetParam().message) {
    EXPECT_FALSE(installed);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, GetParam().message);
    EXPECT_EQ(boxes.boxes[0].style, MB_OK | MB_ICONHAND);
  } else {
    EXPECT_TRUE(installed);
    EXPECT_TRUE(boxes.boxes.empty());
  }
  GetParam().check(dest("DATA"));
  EXPECT_EQ(testsupport::listDirectory(dest("")), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Destination,
    ::testing::Values(DestinationCase{"ADirectoryOfTheUsersFiles",
                                      [](const std::string& p) {
                                        fs::create_directory(p);
                                        // The letter inside lets the check prove that the
                                        // directory's contents survived, not merely that some
                                        // directory of that name exists.
                                        testsupport::writeFile(p + "/LETTER.DOC", "the user's letter");
                                      },
                                      "Cannot create C:\\APP\\DATA!",
                                      [](const std::string& p) {
                                        EXPECT_TRUE(fs::is_directory(p));
                                        EXPECT_EQ(readFile(p + "/LETTER.DOC"), "the user's letter");
                                      }},
                      DestinationCase{"AReadOnlyOlderFile",
                                      [](const std::string& p) {
                                        testsupport::writeFile(p, "the older file");
                                        ::chmod(p.c_str(), 0444);
                                      },
                                      "Cannot create C:\\APP\\DATA!",
                                      [](const std::string& p) {
                                        EXPECT_EQ(readFile(p), "the older file");
                                        // The mode is compared as well as the text, so making the
                                        // file writable in order to replace it would be noticed.
                                        EXPECT_EQ(ModeOf(p), 0444u);
                                      }},
                      DestinationCase{"AnOlderProgramFile",
                                      [](const std::string& p) {
                                        testsupport::writeFile(p, "#!/bin/sh\n");
                                        ::chmod(p.c_str(), 0755);
                                      },
                                      nullptr,
                                      [](const std::string& p) {
                                        EXPECT_EQ(readFile(p), "the new file");
                                        // A newly created data file would not normally have
                                        // execute bits, so 0755 here shows that the older file's
                                        // mode was kept.
                                        EXPECT_EQ(ModeOf(p), 0755u);
                                      }},
                      DestinationCase{"ALinkToAFileElsewhere",
                                      [](const std::string& p) {
                                        // The target lies outside C:\APP, so the directory listing
                                        // compared by the test covers only the link.
                                        const std::string real = hostPathOf("C:\\ELSEWHERE.DAT");
                                        testsupport::writeFile(real, "the older file");
                                        ::chmod(real.c_str(), 0640);
                                        fs::create_symlink(real, p);
                                      },
                                      nullptr,
                                      [](const std::string& p) {
                                        // Replacing the link with a regular file would leave the
                                        // right text at the path but fail here, and the target
                                        // would still hold the older text.
                                        EXPECT_TRUE(fs::is_symlink(p));
                                        const std::string real = hostPathOf("C:\\ELSEWHERE.DAT");
                                        EXPECT_EQ(readFile(real), "the new file");
                                        EXPECT_EQ(ModeOf(real), 0640u);
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyTest, DirectoriesOfUnselectedPartsAreMadeAndTheirFilesNotCopied) {
  onDisk("A.DAT", "a");
  onDisk("B.DAT", "b");
  useScript(
      "[Parameters]\nSectionCount=2\nSection1=Main\nSection2=Extra\n"
      "[Main]\nDirectory=%O\nFileCount=1\nFile1=%I\\A.DAT,%O\\A.DAT,1\n"
      "[Extra]\nDirectory=%O\\extra\nIsOptional=1\nFileCount=1\nFile1=%I\\B.DAT,%O\\EXTRA\\B.DAT,1\n");
  setDestination("C:\\APP");
  // GetFirstSection puts the walk at Main, so the GetNextSection that follows returns Extra, the
  // optional part.
  app->GetFirstSection();
  app->GetNextSection()->m_bSelected = FALSE;
  ASSERT_TRUE(app->InstallFiles());
  // The script writes the directory as "extra", and it is found as EXTRA: the path is put in
  // capitals on its way to the disk.
  EXPECT_TRUE(fs::is_directory(dest("EXTRA")));
  EXPECT_FALSE(fs::exists(dest("EXTRA/B.DAT")));
  EXPECT_EQ(readFile(dest("A.DAT")), "a");
}

struct DirectoryCase {
  const char* name;
  const char* directory;  // of an optional, unselected part
  // The full text of the box, with the path expanded and in capitals as the installation reports
  // it.
  const char* message;
};
void PrintTo(const DirectoryCase& c, std::ostream* os) { *os << c.name; }

class DirectoryFailure : public CopyTest, public ::testing::WithParamInterface<DirectoryCase> {};

// The only part is unselected and lists no files, so the failure can come from nothing but making
// its directory.
TEST_P(DirectoryFailure, EndsTheInstallation) {
  useScript(std::string("[Display]\nMessageBoxTitle=Setup\n[Parameters]\nSectionCount=1\nSection1=Extra\n"
                        "[Extra]\nIsOptional=1\nDirectory=") +
            GetParam().directory + "\n");
  setDestination("C:\\APP");
  app->GetFirstSection()->m_bSelected = FALSE;
  BoxAnswers boxes;
  EXPECT_FALSE(app->InstallFiles());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, GetParam().message);
  EXPECT_EQ(boxes.boxes[0].caption, "Setup");
  EXPECT_EQ(boxes.boxes[0].style, MB_OK | MB_ICONHAND);
}

// An empty directory leaves nothing before the exclamation mark. For %O\bin\data the parent BIN is
// missing, and only the last level of a path is made. Drive Q: does not exist.
INSTANTIATE_TEST_SUITE_P(Table, DirectoryFailure,
                         ::testing::Values(DirectoryCase{"Empty", "", "Cannot create directory !"},
                                           DirectoryCase{"ParentMissing", "%O\\bin\\data",
                                                         "Cannot create directory C:\\APP\\BIN\\DATA!"},
                                           DirectoryCase{"NoSuchDrive", "Q:\\apps",
                                                         "Cannot create directory Q:\\APPS!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyTest, ADirectoryThatCannotBeWrittenIsReported) {
  // A read-only mount refuses writes from the superuser too, which a directory's mode bits would
  // not do.
  testsupport::SmallDisk disk(testsupport::makeTempDir("read-only"), "size=64k", MS_RDONLY);
  // Mounting needs privileges that a build machine may not grant, so the test is skipped there
  // rather than failed.
  if (!disk.mounted()) GTEST_SKIP() << "this machine does not let the test mount a file system";
  installtest::linkDrive('D', disk.dir());
  useScript(
      "[Display]\nMessageBoxTitle=Setup\n[Parameters]\nSectionCount=1\nSection1=Main\n[Main]\nDirectory=d:"
      "\n");
  setDestination("D:\\");
  BoxAnswers boxes;
  EXPECT_FALSE(app->InstallFiles());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The directory exists but cannot be written, which has a message of its own, apart from "Cannot
  // create directory". The bare "d:" of the script is reported as the root D:\.
  EXPECT_EQ(boxes.boxes[0].text, "Cannot access directory D:\\!");
  EXPECT_EQ(boxes.boxes[0].style, MB_OK | MB_ICONHAND);
}

// Left bare, "C:" would name the current directory of drive C:, here one that cannot be made;
// its root can.
TEST_F(CopyTest, ABareDriveIsItsRoot) {
  // GONE does not exist, so making DEEPER would fail if "C:" were taken as the current directory.
  host::setCurrentDosDirectory("C:\\GONE\\DEEPER");
  BoxAnswers boxes;
  EXPECT_TRUE(app->EnsureDirectory("C:"));
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
}

TEST_F(CopyTest, TheDiskPromptRepeatsUntilTheFileIsThere) {
  // The fourth field of File1 puts it on disk 2, the number the prompt must name. File2 has no
  // such field and is on the disk from the start.
  useScript(
      "[Display]\nMessageBoxTitle=Setup\n[Parameters]\nSectionCount=1\nSection1=Main\n"
      "[Main]\nDirectory=%O\nFileCount=2\nFile1=%I\\DISK2.DAT,%O\\DISK2.DAT,10,2\n"
      "File2=%I\\DISK1.DAT,%O\\DISK1.DAT,10\n");
  setDestination("C:\\APP");
  onDisk("DISK1.DAT", "on disk 1");
  std::vector<Box> boxes;
  user::automation::ScopedMessageBoxHandler handler([&](user::automation::MessageBoxView& box) {
    boxes.push_back({box.text(), box.caption(), box.style()});
    // The box is counted before this test, so the first two are answered OK with the file still
    // missing and the prompt returns. The third supplies the file, and the copy goes on.
    if (boxes.size() == 3) onDisk("DISK2.DAT", "on disk 2");  // the disk goes in
    return IDOK;
  });
  ASSERT_TRUE(app->InstallFiles());
  ASSERT_EQ(boxes.size(), 3u);
  for (const Box& b : boxes) {
    EXPECT_EQ(b.text, "Insert disk 2.");
    EXPECT_EQ(b.caption, "Setup");
    // The prompt offers Cancel, unlike the error reports, which have only OK.
    EXPECT_EQ(b.style, MB_OKCANCEL | MB_ICONHAND);
  }
  EXPECT_EQ(readFile(dest("DISK2.DAT")), "on disk 2");
}

TEST_F(CopyTest, CancelAtTheDiskPromptEndsTheInstallation) {
  // File1 gives neither a size nor a disk number, and the prompt then names disk 1.
  useScript(
      "[Parameters]\nSectionCount=1\nSection1=Main\n"
      "[Main]\nDirectory=%O\nFileCount=2\nFile1=%I\\MISSING.DAT,%O\\MISSING.DAT\nFile2=%I\\A.DAT,%O\\A."
      "DAT\n");
  setDestination("C:\\APP");
  onDisk("A.DAT", "a");
  BoxAnswers boxes({IDCANCEL});
  EXPECT_FALSE(app->InstallFiles());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Insert disk 1.");
  // A.DAT was on the disk and could have been copied, so its absence shows that Cancel ended the
  // whole installation and did not just skip one file.
  EXPECT_FALSE(fs::exists(dest("A.DAT")));
}

TEST_F(CopyTest, CancelTakesEffectBetweenFiles) {
  useScript(
      "[Parameters]\nSectionCount=1\nSection1=Main\n"
      "[Main]\nDirectory=%O\nFileCount=2\nFile1=%I\\A.DAT,%O\\A.DAT,100,2\nFile2=%I\\B.DAT,%O\\B.DAT,100\n");
  setDestination("C:\\APP");
  onDisk("B.DAT", "b");
  // While the disk prompt for the first file is up, the user presses Cancel in Copying Files,
  // then inserts the disk: the first file is still copied, the second is not.
  user::automation::ScopedMessageBoxHandler handler([&](user::automation::MessageBoxView& box) {
    HWND progress = user::automation::findWindow("Copying Files");
    // The prompt belongs to Copying Files, so that window is already open when the first file is
    // looked for.
    EXPECT_EQ(box.owner(), progress);
    EXPECT_TRUE(user::automation::pressButton(progress, IDCANCEL));
    // Cancel is only noted at this point: the window stays up until the copying loop gets to act
    // on it.
    EXPECT_TRUE(IsWindowVisible(progress));
    onDisk("A.DAT", "a");
    return IDOK;
  });
  EXPECT_FALSE(app->InstallFiles());
  EXPECT_EQ(readFile(dest("A.DAT")), "a");
  EXPECT_FALSE(fs::exists(dest("B.DAT")));
  // A cancelled installation must take its progress window down as well.
  EXPECT_EQ(user::automation::findWindow("Copying Files"), nullptr);
}

TEST_F(CopyTest, AFullDiskKeepsTheOlderFile) {
  installtest::SmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << "this machine does not let the test mount a file system";
  installtest::linkDrive('D', disk.dir());
  // The older file is tiny, so it fits on the small disk while the 200000 expanded bytes of the
  // new one do not.
  testsupport::writeFile(disk.dir() + "/BIG.DAT", "the older file");
  CompressedOnDisk("BIG.DA_", Content(200000, 4));
  useScript(
      "[Display]\nMessageBoxTitle=Setup\n[Parameters]\nSectionCount=1\nSection1=Main\n"
      "[Main]\nDirectory=D:\\\nFileCount=1\nFile1=%I\\BIG.DA_,D:\\BIG.DAT,200000\n");
  setDestination("D:\\");
  BoxAnswers boxes;
  EXPECT_FALSE(app->InstallFiles());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Insufficient space to write D:\\BIG.DAT!");
  EXPECT_EQ(boxes.boxes[0].style, MB_OK | MB_ICONHAND);
  EXPECT_EQ(readFile(disk.dir() + "/BIG.DAT"), "the older file");
  // Together with the unchanged text above, one entry means that the partly written copy was
  // removed.
  EXPECT_EQ(std::distance(fs::directory_iterator(disk.dir()), fs::directory_iterator()), 1);
}

TEST_F(CopyTest, ADamagedCompressedFileIsAWriteError) {
  std::string compressed = diskDir() + "/BAD.DA_";
  CompressedOnDisk("BAD.DA_", Content(50000, 5));
  // Cutting the file in half keeps its header whole, so expansion begins and then runs out of
  // input.
  fs::resize_file(compressed, fs::file_size(compressed) / 2);
  useScript(
      "[Parameters]\nSectionCount=1\nSection1=Main\n[Main]\nDirectory=%O\nFileCount=1\n"
      "File1=%I\\BAD.DA_,%O\\BAD.DAT,50000\n");
  setDestination("C:\\APP");
  BoxAnswers boxes;
  EXPECT_FALSE(app->InstallFiles());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // Bad input is reported against the destination with the write error's text, and the partial
  // output must not stay behind.
  EXPECT_EQ(boxes.boxes[0].text, "Error writing C:\\APP\\BAD.DAT!");
  EXPECT_FALSE(fs::exists(dest("BAD.DAT")));
}

struct DamagedHeaderCase {
  const char* name;
  // Takes the bytes by reference, so a case can alter one in place or shorten the whole string.
  std::function<void(std::string&)> damage;  // changes the bytes mscompress wrote
};
void PrintTo(const DamagedHeaderCase& c, std::ostream* os) { *os << c.name; }

class DamagedHeader : public CopyTest, public ::testing::WithParamInterface<DamagedHeaderCase> {};

// regression: a compressed file with a damaged header that lies on the disk brought "Insert
// disk 1." after every OK, for ever. No disk brings a file that is there: the copy ends as for a
// damaged body, with one message.
TEST_P(DamagedHeader, IsAWriteErrorAndNoDiskPrompt) {
  CompressedOnDisk("BAD.DA_", Content(5000, 6));
  std::string bytes = readFile(diskDir() + "/BAD.DA_");
  // SZDD opens the signature of this format. The damage is done at fixed offsets, so the test
  // first makes sure that the file really has that header.
  ASSERT_EQ(bytes.compare(0, 4, "SZDD"), 0);
  GetParam().damage(bytes);
  // Replaces the good file under the same name, so the source is present throughout and only its
  // header is wrong.
  onDisk("BAD.DA_", bytes);
  useScript(
      "[Display]\nMessageBoxTitle=Setup\n[Parameters]\nSectionCount=1\nSection1=Main\n[Main]\nDirectory=%O\n"
      "FileCount=1\nFile1=%I\\BAD.DA_,%O\\BAD.DAT,5000\n");
  setDestination("C:\\APP");
  BoxAnswers boxes({IDOK, IDOK, IDCANCEL});  // a prompt that came back would end at the third
  EXPECT_FALSE(app->InstallFiles());
  ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.boxes[0].text;
  EXPECT_EQ(boxes.boxes[0].text, "Error writing C:\\APP\\BAD.DAT!");
  EXPECT_EQ(boxes.boxes[0].caption, "Setup");
  EXPECT_EQ(boxes.boxes[0].style, MB_OK | MB_ICONHAND);
  EXPECT_FALSE(fs::exists(dest("BAD.DAT")));
}

// Both cases keep the eight signature bytes. Byte 8 is the compression mode, normally 'A'; the
// expanded length takes up bytes 10 to 13, so a file cut to 10 bytes ends just before it.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedHeader,
    ::testing::Values(DamagedHeaderCase{"ModeByteChanged", [](std::string& b) { b[8] = 'B'; }},
                      DamagedHeaderCase{"LengthMissing", [](std::string& b) { b.resize(10); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the part's own Directory is made. The directories NO\SUCH in the file's destination are
// not, so the file cannot be created there.
TEST_F(CopyTest, ADestinationThatCannotBeMadeIsReported) {
  onDisk("A.DAT", "a");
  useScript(
      "[Parameters]\nSectionCount=1\nSection1=Main\n[Main]\nDirectory=%O\nFileCount=1\n"
      "File1=%I\\A.DAT,%O\\NO\\SUCH\\A.DAT,1\n");
  setDestination("C:\\APP");
  BoxAnswers boxes;
  EXPECT_FALSE(app->InstallFiles());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Cannot create C:\\APP\\NO\\SUCH\\A.DAT!");
}

TEST_F(CopyTest, TheGaugeShowsTheDeclaredBytesDone) {
  // Nothing is copied in this test: X and Y are placeholders, and only the declared sizes count,
  // 1000 + 2000 + 7000 = 10000.
  useScript(
      "[Parameters]\nSectionCount=3\nSection1=A\nSection2=B\nSection3=C\n"
      "[A]\nFileCount=1\nFile1=X,Y,1000\n[B]\nFileCount=1\nFile1=X,Y,2000\n[C]\nFileCount=1\nFile1=X,Y,"
      "7000\n");
  EXPECT_EQ(app->GetSelectedSize(), 10000);
  CCopyProgressDlg dlg;
  ASSERT_TRUE(dlg.Create(nullptr));
  dlg.SetTotal(app->GetSelectedSize());
  std::vector<int> shown;
  for (LONG lSize : {1000, 2000, 7000}) {
    // SetDone takes the running total and not an increment: 1000, 3000 and 10000 of 10000 give 10,
    // 30 and 100 percent.
    dlg.SetDone(dlg.m_lDone + lSize);
    shown.push_back(dlg.m_wndGauge.m_nPercent);
  }
  EXPECT_EQ(shown, (std::vector<int>{10, 30, 100}));
  // With a total below 100 the gauge is expected to stay at 0, even with 98 of 99 bytes done.
  dlg.SetTotal(99);
  dlg.SetDone(98);
  EXPECT_EQ(dlg.m_wndGauge.m_nPercent, 0);
  dlg.SetTotal(1000);
  dlg.SetDone(500);
  EXPECT_EQ(dlg.m_wndGauge.m_nPercent, 50);
  // Values outside 0 to 100 are ignored and not clamped: the gauge stays at 50 instead of going to
  // 100 or 0.
  dlg.m_wndGauge.SetPercent(101);
  dlg.m_wndGauge.SetPercent(-1);
  EXPECT_EQ(dlg.m_wndGauge.m_nPercent, 50);
}

// The gauge as the copy moves on, seen from the disk prompt of the file after each one: each
// of those files is missing until its prompt is answered.
TEST_F(CopyTest, TheGaugeFollowsTheDeclaredSizesOfTheFilesCopied) {
  // The declared sizes add up to 10000, though each file really holds one byte, so the gauge can
  // only be following the script. D.DAT declares 0 and is there to bring one last prompt after
  // C.DAT.
  useScript(
      "[Parameters]\nSectionCount=3\nSection1=A\nSection2=B\nSection3=C\n"
      "[A]\nDirectory=%O\nFileCount=1\nFile1=%I\\A.DAT,%O\\A.DAT,1000\n"
      "[B]\nDirectory=%O\nFileCount=1\nFile1=%I\\B.DAT,%O\\B.DAT,2000,2\n"
      "[C]\nDirectory=%O\nFileCount=2\nFile1=%I\\C.DAT,%O\\C.DAT,7000,2\nFile2=%I\\D.DAT,%O\\D.DAT,0,2\n");
  setDestination("C:\\APP");
  onDisk("A.DAT", "a");
  std::vector<int> percents;
  // The file supplied at each prompt, in order. A.DAT is on the disk already, so the first prompt
  // is for B.DAT, with 1000 of 10000 done.
  const char* next[] = {"B.DAT", "C.DAT", "D.DAT"};
  user::automation::ScopedMessageBoxHandler handler([&](user::automation::MessageBoxView&) {
    HWND progress = user::automation::findWindow("Copying Files");
    // FromHandlePermanent returns the dialog's own gauge object and makes no temporary wrapper, so
    // the cast reaches the real m_nPercent. A missing gauge is recorded as -1 and fails the
    // comparison below.
    auto* gauge = static_cast<CPercentGauge*>(CWnd::FromHandlePermanent(GetDlgItem(progress, IDC_GAUGE)));
    percents.push_back(gauge ? gauge->m_nPercent : -1);
    // The size has already grown by one, hence the - 1. The bound keeps an unexpected fourth
    // prompt from reading past the array.
    if (percents.size() <= 3) onDisk(next[percents.size() - 1], "x");
    return IDOK;
  });
  ASSERT_TRUE(app->InstallFiles());
  EXPECT_EQ(percents, (std::vector<int>{10, 30, 100}));
}

// Copying Files shows the expanded source and destination of the file being copied, seen from
// the disk prompt of each missing file (each is put on the disk when its prompt is answered).
TEST_F(CopyTest, CopyingFilesShowsTheSourceAndDestinationOfTheFileCopied) {
  // The second and third files are renamed on the way, to BEE.DAT and SEE.INI, so a label showing
  // the wrong side would be caught. %W expands to C:\WINDOWS.
  useScript(
      "[Parameters]\nSectionCount=1\nSection1=Main\n[Main]\nDirectory=%O\nFileCount=3\n"
      "File1=%I\\A.DAT,%O\\A.DAT,1\nFile2=%I\\B.DA_,%O\\BEE.DAT,1\nFile3=%I\\C.DAT,%W\\SEE.INI,1\n");
  setDestination("C:\\APP");
  onDisk("A.DAT", "a");
  std::vector<std::string> shown;
  const char* next[] = {"B.DA_", "C.DAT"};
  user::automation::ScopedMessageBoxHandler handler([&](user::automation::MessageBoxView&) {
    HWND progress = user::automation::findWindow("Copying Files");
    // Both buffers start empty, so a text that was not fetched shows as an empty side in the
    // comparison.
    char szSource[128] = "", szDest[128] = "";
    GetDlgItemText(progress, IDC_SOURCE_FILE, szSource, sizeof szSource);
    GetDlgItemText(progress, IDC_DEST_FILE, szDest, sizeof szDest);
    shown.push_back(std::string(szSource) + " -> " + szDest);
    // B.DA_ receives a plain "x" and still installs: a name ending in "_" does not by itself make
    // a file count as compressed.
    if (shown.size() <= 2) onDisk(next[shown.size() - 1], "x");
    return IDOK;
  });
  ASSERT_TRUE(app->InstallFiles());
  EXPECT_EQ(shown,
            (std::vector<std::string>{"A:\\B.DA_ -> C:\\APP\\BEE.DAT", "A:\\C.DAT -> C:\\WINDOWS\\SEE.INI"}));
}

// Half done: a black frame around a white bar whose left half is black, and "50%" in the middle,
// white where it lies on the black part and black on the white.
TEST_F(CopyTest, TheGaugeFillsItsDonePart) {
  CCopyProgressDlg dlg;
  ASSERT_TRUE(dlg.Create(nullptr));
  dlg.SetTotal(1000);
  dlg.SetDone(500);
  // Lets the pending paint messages run, so the capture shows the gauge at 50.
  testsupport::pump();
  std::string shot = testsupport::rootDir() + "/gauge.png";
  ASSERT_TRUE(user::automation::captureWindow(dlg.m_wndGauge, shot));
  QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  const int w = image.width(), h = image.height();
  // The probes below need room for the frame, the two halves and the text to lie apart.
  ASSERT_GT(w, 20);
  ASSERT_GT(h, 10);
  // The mask drops the alpha byte, leaving only red, green and blue to compare.
  auto black = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0x000000u; };
  auto white = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFFu; };
  EXPECT_TRUE(black(0, h / 2));  // the frame
  EXPECT_TRUE(black(w - 1, h / 2));
  EXPECT_TRUE(black(w / 2, 0));
  EXPECT_TRUE(black(w / 2, h - 1));
  // Inside the frame the first (w - 2) * 50 / 100 columns are inverted; the text does not reach
  // the row below the frame.
  const int edge = 1 + (w - 2) * 50 / 100;
  EXPECT_TRUE(black(1, 1));
  // This column and the next lie on either side of the boundary, so a bar one pixel too long or
  // too short fails.
  EXPECT_TRUE(black(edge - 1, 1));
  EXPECT_TRUE(white(edge, 1));
  EXPECT_TRUE(white(w - 2, 1));
  // The text across the middle rows: white in the done part, black in the rest.
  int whiteInDone = 0, blackInRest = 0;
  // Starts below the row probed above and stops short of the matching row at the bottom, so no
  // frame pixel is counted.
  for (int y = 2; y < h - 2; y++) {
    // Counts whatever is not pure black, so the smoothed edges of the letters count too.
    for (int x = 1; x < edge; x++) whiteInDone += !black(x, y);
    for (int x = edge; x < w - 1; x++) blackInRest += !white(x, y);
  }
  // A low threshold, because the exact number of text pixels depends on the font and how it is
  // drawn.
  EXPECT_GT(whiteInDone, 5);
  EXPECT_GT(blackInRest, 5);
}

TEST_F(CopyTest, FreeSpaceIsNegativeForAnInvalidDrive) {
  // No drive Q: is set up, and -1 keeps that apart from a full disk, which has 0 bytes free.
  // C:\APPS is never created here, so the answer depends on the drive and not on the directory.
  app->m_strDestDir = "Q:\\APPS";
  EXPECT_EQ(app->GetFreeSpace(), -1);
  app->m_strDestDir = "C:\\APPS";
  EXPECT_GT(app->GetFreeSpace(), 0);
}

}  // namespace
