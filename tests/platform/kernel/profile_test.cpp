// Profile files: reading, the listings, numbers, buffers, writing, and two writers at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "host/environment.h"
#include "kernel/kernel.h"
#include "kernel/profile_p.h"
#include "tests/support/child_process.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Each line is one parsing case, and the tests below depend on the exact text: a key added to the
// first section changes the list expected for a null key. CRLF and LF endings are mixed on
// purpose, and the last header repeats the first in another case, so its Later key must stay out
// of reach.
const char kSample[] =
    "; a comment=not a key\r\n"
    "[Sec One]\r\n"
    "Key=Value\r\n"
    "  Spaced Key  =   spaced value   \r\n"
    "Quoted=\"  inner  \"\r\n"
    "Single='x'\r\n"
    "Half=\"abc\r\n"
    "Empty=\r\n"
    "Num=42abc\r\n"
    "Neg=-17\r\n"
    "NotNum=abc\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "no equals sign here\r\n"
    "\r\n"
    "[  other  ]\n"
    "a=1\n"
    "[sec one]\r\n"
    "Later=hidden\r\n";

std::string windowsFile(const std::string& name) {
  return *host::toHostPath(std::string(host::kWindowsDirectory) + "\\" + name);
}

class Profile : public ::testing::Test {
 protected:
  void SetUp() override { writeFile(windowsFile("SAMPLE.INI"), kSample); }
  // Returns the whole buffer of `size` bytes, not just the text, so callers can look at NULs
  // inside lists; c_str() on it stops at the first one. The '#' fill shows which bytes the call
  // wrote.
  std::string get(LPCSTR section, LPCSTR key, LPCSTR def = "dflt", int size = 256, int* result = nullptr) {
    std::string buf(static_cast<std::size_t>(size) + 8, '#');
    const int n = GetPrivateProfileString(section, key, def, buf.data(), size, "SAMPLE.INI");
    if (result) *result = n;
    return buf.substr(0, static_cast<std::size_t>(size));
  }
};

struct ReadRow {
  const char* section;
  const char* key;
  const char* expected;
};

// Quotes go only as a matching pair, and after the outer blanks: Quoted keeps its inner blanks,
// nine characters in all, while Half keeps its lone opening quote. An empty value counts as found
// and does not give the default.
TEST_F(Profile, ValuesAreTrimmedUnquotedAndFoundCaseInsensitively) {
  const ReadRow rows[] = {
      {"Sec One", "Key", "Value"},
      {"SEC ONE", "KEY", "Value"},
      {" sec one ", "key", "Value"},
      {"Sec One", "Spaced Key", "spaced value"},
      {"Sec One", "Quoted", "  inner  "},
      {"Sec One", "Single", "x"},
      {"Sec One", "Half", "\"abc"},
      {"Sec One", "Empty", ""},
      {"Sec One", "dup", "first"},   // the first of two keys
      {"Sec One", "Later", "dflt"},  // a second section of the same name is not read
      {"Other", "a", "1"},
      {"Other", "Key", "dflt"},
      {"Missing", "Key", "dflt"},
      {"Sec One", "; a comment", "dflt"},  // comments hold no keys
      {"Sec One", "no equals sign here", "dflt"},
  };
  for (const ReadRow& row : rows) {
    int n = -1;
    const std::string out = get(row.section, row.key, "dflt", 256, &n);
    EXPECT_STREQ(out.c_str(), row.expected) << row.section << "/" << row.key;
    // The count leaves out the closing NUL: "spaced value" gives 12.
    EXPECT_EQ(n, static_cast<int>(std::strlen(row.expected))) << row.key;
  }
}

// Only the end of a default is trimmed, so the two leading blanks stay.
TEST_F(Profile, DefaultLosesTrailingBlanksAndNullMeansEmpty) {
  EXPECT_STREQ(get("Missing", "Key", "  left  \t").c_str(), "  left");
  EXPECT_STREQ(get("Missing", "Key", nullptr).c_str(), "");
}

// "Value" needs six bytes with its NUL. Size 6 holds it and returns 5, size 5 cuts it to "Valu"
// and returns 4, and size 1 has room for the NUL alone and returns 0.
TEST_F(Profile, ValueLongerThanTheBufferIsCutToSizeMinusOne) {
  struct Row {
    int size;
    const char* expected;
  } rows[] = {{6, "Value"}, {5, "Valu"}, {3, "Va"}, {1, ""}};
  for (const Row& row : rows) {
    int n = -1;
    const std::string out = get("Sec One", "Key", "", row.size, &n);
    EXPECT_STREQ(out.c_str(), row.expected) << row.size;
    EXPECT_EQ(n, row.size - 1);
  }
  // With size 0 there is no room even for a NUL, so the byte must stay as it was.
  char untouched = '#';
  EXPECT_EQ(GetPrivateProfileString("Sec One", "Key", "", &untouched, 0, "SAMPLE.INI"), 0);
  EXPECT_EQ(untouched, '#');
}

// Each name ends with a NUL and the list with a second one.
std::string list(const char* names, std::size_t sizeWithNul) { return std::string(names, sizeWithNul); }

TEST_F(Profile, NullSectionListsSectionsAndNullKeyListsKeys) {
  int n = -1;
  // The literal's own closing NUL serves as the second one that ends the list. That makes 15
  // bytes, and the call returns 14: each name's NUL is counted, the last one is not. The repeated
  // [sec one] is not listed again.
  const char kSections[] = "Sec One\0other\0";
  std::string out = get(nullptr, nullptr, "", 64, &n);
  EXPECT_EQ(out.substr(0, sizeof kSections), list(kSections, sizeof kSections));
  EXPECT_EQ(n, static_cast<int>(sizeof kSections) - 1);

  // Dup stands once although the file has dup too, and comments and lines without an equals sign
  // give no name.
  const char kKeys[] = "Key\0Spaced Key\0Quoted\0Single\0Half\0Empty\0Num\0Neg\0NotNum\0Dup\0";
  out = get("sec one", nullptr, "", 256, &n);
  EXPECT_EQ(out.substr(0, sizeof kKeys), list(kKeys, sizeof kKeys));
  EXPECT_EQ(n, static_cast<int>(sizeof kKeys) - 1);

  // An empty list is still two NULs, so a caller walking the names stops at once.
  out = get("Missing", nullptr, "", 8, &n);
  EXPECT_EQ(out.substr(0, 2), std::string(2, '\0'));
  EXPECT_EQ(n, 0);
}

// The full list needs 15 bytes. With 11, the first nine hold "Sec One", its NUL and the "o" of
// "other"; the two closing NULs take bytes 9 and 10, and the call returns 9. A name may thus be
// cut in the middle, but the list still ends properly.
TEST_F(Profile, ListThatDoesNotFitEndsWithTwoNulsAtSizeMinusTwo) {
  int n = -1;
  const char kCut[] = "Sec One\0o\0";
  const std::string out = get(nullptr, nullptr, "", 11, &n);
  EXPECT_EQ(out, list(kCut, sizeof kCut));
  EXPECT_EQ(n, 9);
}

// The default stands in only for a missing key. A key that is there but does not start with a
// number, such as NotNum or Empty, reads as 0, and "42abc" reads up to its first letter.
TEST_F(Profile, NumbersReadLikeTheClassicCall) {
  struct Row {
    const char* key;
    int def;
    int expected;
  } rows[] = {
      {"Num", 5, 42},    {"Neg", 5, -17},     {"NotNum", 5, 0}, {"Empty", 5, 0},
      {"Missing", 5, 5}, {"Missing", -3, -3}, {"Key", 5, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Sec One", row.key, row.def, "SAMPLE.INI")), row.expected)
        << row.key;
  }
  struct Text {
    const char* value;
    int expected;
  } texts[] = {{"7", 7}, {"007x", 7}, {"+5", 0}, {"0x10", 0}, {"-", 0}, {"--1", 0}, {"65535", 65535}};
  // One minus sign may lead the digits, a plus sign may not. "0x10" stops at the x and gives 0,
  // and 65535 must not wrap to a negative number.
  for (const Text& t : texts) EXPECT_EQ(kernel::profileNumber(t.value), t.expected) << t.value;
}

TEST_F(Profile, WinIniFormsUseTheWindowsDirectory) {
  ASSERT_TRUE(WriteProfileString("Desktop", "IconSpacing", "80"));
  EXPECT_EQ(GetProfileInt("desktop", "iconspacing", 0), 80u);
  char buf[16];
  EXPECT_EQ(GetProfileString("Desktop", "IconSpacing", "", buf, sizeof buf), 2);
  EXPECT_NE(readFile(windowsFile("WIN.INI")).find("IconSpacing=80"), std::string::npos);
}

// A write makes a missing file but not a missing directory, so APPS is created first and the path
// through C:\NO\SUCH fails. Forward slashes and a lower-case drive letter are accepted, and a
// drive with no host path makes the write fail.
TEST_F(Profile, BareNamesLieInTheWindowsDirectoryAndPathsWhereTheySay) {
  fs::create_directories(*host::toHostPath("C:\\APPS"));
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "bare", "NEW.INI"));
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "path", "c:/apps/new.ini"));
  EXPECT_EQ(readFile(windowsFile("NEW.INI")), "[s]\r\nk=bare\r\n");
  EXPECT_EQ(readFile(*host::toHostPath("C:\\APPS\\new.ini")), "[s]\r\nk=path\r\n");
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "C:\\NO\\SUCH\\DIR.INI"));
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "Q:\\UNMAPPED.INI"));
}

// A null value deletes the key, and a null key deletes the whole section. `after` is the complete
// file, so a changed byte anywhere fails the row.
struct WriteRow {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

// A replaced line keeps the key's spelling but loses the blanks around its equals sign. A new key
// goes before the blank line that parts two sections, a new section gets such a line in front, and
// a deleted section takes its comments along. Line breaks follow the file, with CRLF for an empty
// one. Deleting a key that is not there succeeds.
TEST(ProfileWrite, EditsKeepTheRestOfTheFileByteForByte) {
  const WriteRow rows[] = {
      {"replace keeps key spelling", "; c\r\n[A]\r\nKey = old \r\nz=1\r\n", "a", "KEY", "new",
       "; c\r\n[A]\r\nKey=new\r\nz=1\r\n"},
      {"new key after the last entry", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "n", "v",
       "[A]\r\nx=1\r\nn=v\r\n\r\n[B]\r\ny=2\r\n"},
      {"new section appended", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"file without final break", "[A]\r\nx=1", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
      {"LF files stay LF", "[A]\nx=1\n", "A", "k", "v", "[A]\nx=1\nk=v\n"},
      {"empty file", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
      {"delete key", "[A]\r\nx=1\r\nk=v\r\n[B]\r\nk=w\r\n", "A", "K", nullptr,
       "[A]\r\nx=1\r\n[B]\r\nk=w\r\n"},
      {"delete missing key", "[A]\r\nx=1\r\n", "A", "k", nullptr, "[A]\r\nx=1\r\n"},
      {"delete section", "[A]\r\nx=1\r\n; note\r\n[B]\r\ny=2\r\n", "a", nullptr, nullptr, "[B]\r\ny=2\r\n"},
      {"value kept as written", "[A]\r\n", "A", "k", " \"q\" ", "[A]\r\nk= \"q\" \r\n"},
  };
  const std::string file = *host::toHostPath("C:\\WINDOWS\\EDIT.INI");
  for (const WriteRow& row : rows) {
    writeFile(file, row.before);
    EXPECT_TRUE(WritePrivateProfileString(row.section, row.key, row.value, "EDIT.INI")) << row.name;
    EXPECT_EQ(readFile(file), row.after) << row.name;
  }
}

// Each of these would read back as something other than what was asked for. The first value would
// add a [boot] section of its own, and key "k=j" would come back as key "k" with the value "j=v".
TEST(ProfileWrite, TextThatWouldBreakTheLineStructureIsRefused) {
  const std::string file = *host::toHostPath("C:\\WINDOWS\\SAFE.INI");
  writeFile(file, "[A]\r\nx=1\r\n");
  const char* bad[][3] = {{"A", "k", "v\r\n[boot]\r\nshell=evil"},
                          {"A\n", "k", "v"},
                          {"A]", "k", "v"},
                          {"A", "k=j", "v"},
                          {"A", "[k", "v"},
                          {"A", ";k", "v"},
                          {"A", " ", "v"}};
  for (const auto& b : bad) EXPECT_FALSE(WritePrivateProfileString(b[0], b[1], b[2], "SAFE.INI")) << b[1];
  EXPECT_EQ(readFile(file), "[A]\r\nx=1\r\n");
}

TEST(ProfileRead, OnlyRegularFilesAreProfiles) {
  const std::string fifo = *host::toHostPath("C:\\WINDOWS\\PIPE.INI");
  // Nothing ever opens the other end of this FIFO, so a plain blocking open for reading would hang
  // the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  char buf[16];
  EXPECT_EQ(GetPrivateProfileString("A", "k", "none", buf, sizeof buf, "PIPE.INI"), 4);  // no reader blocks
  EXPECT_EQ(GetPrivateProfileInt("A", "k", 7, "C:\\WINDOWS"), 7u);                       // a directory
}

// The answer is false only for something that exists but is not read as a profile. A missing file,
// or one in a missing directory, hides nothing from the caller and so counts as readable.
TEST(ProfileRead, OnlyFilesThatAreReadAreReadable) {
  writeFile(windowsFile("PLAIN.INI"), "[A]\r\nk=v\r\n");
  ASSERT_EQ(mkfifo(windowsFile("FIFO.INI").c_str(), 0644), 0);
  EXPECT_TRUE(IsProfileReadable("PLAIN.INI"));
  EXPECT_TRUE(IsProfileReadable("NOSUCH.INI"));  // reads as empty, as it should
  EXPECT_TRUE(IsProfileReadable("C:\\NO\\SUCH\\DIR.INI"));
  EXPECT_FALSE(IsProfileReadable("FIFO.INI"));
  EXPECT_FALSE(IsProfileReadable("C:\\WINDOWS"));
}

// "[A] k=v" and comment lines, exactly `size` bytes long.
std::string paddedProfile(std::size_t size) {
  std::string text = "[A]\r\nk=v\r\n";
  const std::string line = "; " + std::string(98, '-') + "\r\n";
  while (text.size() + line.size() <= size) text += line;
  text += std::string(size - text.size(), ' ');
  return text;
}

// 4 * 1048576 = 4194304 bytes. This has to equal the limit the profile code applies: a file of
// exactly this size is still read, one byte more is not.
constexpr std::size_t kBound = std::size_t{4} << 20;

// regression: a profile past the bound read as empty, silently. It is not read in part: its keys
// give their defaults, IsProfileReadable says so, and no write touches it, since a write could
// not keep what it did not read.
TEST(ProfileBound, AProfilePastItIsReportedAndNeverWritten) {
  const std::string file = windowsFile("BIG.INI");
  writeFile(file, paddedProfile(kBound + 1));
  const std::string before = readFile(file);
  char buf[16];
  EXPECT_EQ(GetPrivateProfileString("A", "k", "dflt", buf, sizeof buf, "BIG.INI"), 4);
  EXPECT_EQ(GetPrivateProfileInt("A", "k", 7, "BIG.INI"), 7u);
  EXPECT_FALSE(IsProfileReadable("BIG.INI"));
  // Replacing "v" by "w" would keep the size and the two deletions would shrink the file, yet all
  // three are refused, because the size before the write decides.
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "w", "BIG.INI"));
  EXPECT_FALSE(WritePrivateProfileString("A", "k", nullptr, "BIG.INI"));
  EXPECT_FALSE(WritePrivateProfileString("A", nullptr, nullptr, "BIG.INI"));
  // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of four megabytes each.
  EXPECT_TRUE(readFile(file) == before);
}

// regression: a write could take a profile past the bound, after which every key of it read as
// its default. What is written reads back: a write that would pass the bound is refused.
TEST(ProfileBound, AWriteNeverTakesAProfilePastIt) {
  const std::string file = windowsFile("FULL.INI");
  writeFile(file, paddedProfile(kBound));
  char buf[16];
  EXPECT_TRUE(IsProfileReadable("FULL.INI"));
  EXPECT_EQ(GetPrivateProfileString("A", "k", "dflt", buf, sizeof buf, "FULL.INI"), 1);
  // "longer" is five bytes more than "v", which is enough to pass the bound in a file that is
  // exactly full.
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "longer", "FULL.INI"));
  EXPECT_FALSE(WritePrivateProfileString("B", "new", "1", "FULL.INI"));
  EXPECT_TRUE(readFile(file) == paddedProfile(kBound));
  // A deletion makes the file smaller, so it is allowed even at the bound.
  EXPECT_TRUE(WritePrivateProfileString("A", "k", nullptr, "FULL.INI"));
  EXPECT_EQ(GetPrivateProfileString("A", "k", "dflt", buf, sizeof buf, "FULL.INI"), 4);
}

TEST(ProfileWrite, DeletingFromAMissingFileMakesNoFile) {
  EXPECT_TRUE(WritePrivateProfileString("A", "k", nullptr, "ABSENT.INI"));
  EXPECT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, "ABSENT.INI"));
  EXPECT_FALSE(fs::exists(*host::toHostPath("C:\\WINDOWS\\ABSENT.INI")));
}

// Replacing the file by a new one under the link's name would turn the link into a regular file
// and could lose the 0600 mode. The write has to reach the target and leave both as they were.
TEST(ProfileWrite, PermissionsAndLinksAreKept) {
  const std::string target = *host::toHostPath("C:\\REAL.INI");
  writeFile(target, "[A]\r\n");
  chmod(target.c_str(), 0600);
  const std::string link = *host::toHostPath("C:\\WINDOWS\\LINKED.INI");
  fs::create_symlink(target, link);
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "v", "LINKED.INI"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(target), "[A]\r\nk=v\r\n");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// Two programs writing the same file at once: every key of both is there, and so is what was
// in the file before.
TEST(ProfileWrite, TwoProcessesWritingAtOnceLoseNothing) {
  const std::string file = *host::toHostPath("C:\\WINDOWS\\SHARED.INI");
  writeFile(file, "[Keep]\r\nprecious=1\r\n");
  const std::string helper = testsupport::binDir() + "/pelmora-test-task";
  constexpr int kCount = 150;
  {
    // Both helpers are started before either is waited for, so their writes overlap. Each key is a
    // separate call that must keep the other program's keys, and the names differ in case to show
    // that both reach one file and one section.
    testsupport::ChildProcess a({helper, "write", "SHARED.INI", "Both", "a", std::to_string(kCount)});
    testsupport::ChildProcess b({helper, "write", "shared.ini", "BOTH", "b", std::to_string(kCount)});
    ASSERT_EQ(a.wait(), 0);
    ASSERT_EQ(b.wait(), 0);
  }
  const std::string text = readFile(file);
  EXPECT_EQ(kernel::profileValue(text, "Keep", "precious"), "1");
  EXPECT_EQ(kernel::profileKeys(text, "Both").size(), 2u * kCount);
  for (const char* prefix : {"a", "b"}) {
    for (int i = 0; i < kCount; ++i) {
      const std::string key = prefix + std::to_string(i);
      EXPECT_EQ(kernel::profileValue(text, "Both", key), "value of " + key);
    }
  }
  // Keep and Both: the spelling "BOTH" must not have made a third section.
  EXPECT_EQ(kernel::profileSections(text).size(), 2u);
}

// Any bytes parse, and a value written into any text reads back while what was there stays.
TEST(ProfileText, AnyBytesParseAndWrittenValuesReadBack) {
  // The fixed seed gives the same texts on every run, so a failing round can be repeated.
  std::mt19937 random(20240611);
  const char kBytes[] = "[]=; \t\r\n\"'aAbB\x00\xff\xc9\xe9";
  // The length is passed because the bytes include a NUL, where a plain C string would end; the
  // minus one drops only the literal's closing NUL.
  const std::string alphabet(kBytes, sizeof kBytes - 1);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    const std::vector<std::string> sections = kernel::profileSections(text);
    // The result is not needed: the call only has to return for whatever the text holds.
    for (const std::string& s : sections) kernel::profileKeys(text, s);
    // No random text contains a "T", so even rounds always add a new section, while odd rounds may
    // meet an [a] that is already there.
    const std::string section = round % 2 ? "a" : "\xc9T\xc9";
    const std::string written =
        kernel::profileWithValue(text, section, "Bb", std::string("v") + char('0' + round % 10));
    EXPECT_EQ(kernel::profileValue(written, section, "bB"), std::string("v") + char('0' + round % 10))
        << text;
    for (const std::string& s : sections) {
      // Section names match without regard to case, so an "A" in the text is the section just
      // written to, and its keys may have changed.
      if (host::ansiCompareNoCase(s, section) == 0) continue;
      EXPECT_EQ(kernel::profileKeys(written, s), kernel::profileKeys(text, s)) << text;
    }
    kernel::profileWithoutSection(text, section);
  }
}

}  // namespace
