// The registration database: keys and values in REG.DAT, its text form, case-insensitive keys,
// handles and error codes, and several programs writing at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/environment.h"
#include "shell/shell.h"
#include "tests/support/special_files.h"
#include "tests/support/support.h"

namespace {

// Calls the registration functions and holds what they return against the text stored in REG.DAT.
// Some tests plant a file and then call, which relies on the next call seeing the planted text;
// others call first and then compare the file byte by byte. A lookup is turned into one string, so
// a value and an error code can be checked in the same way. The path conversion is dereferenced
// unchecked, so the Windows directory must map to a host path.
std::string regDat() { return *host::toHostPath(std::string(host::kWindowsDirectory) + "\\REG.DAT"); }

// The buffer starts as "unchanged", so a call that reports success but writes nothing shows up in
// the comparison. Values longer than 255 characters would not fit, and a failure comes back as
// text such as "error 2".
std::string query(HKEY key, const char* sub) {
  char buf[256] = "unchanged";
  LONG cb = sizeof buf;
  LONG r = RegQueryValue(key, sub, buf, &cb);
  return r == ERROR_SUCCESS ? std::string(buf) : "error " + std::to_string(r);
}

class Registry : public testing::Test {
 protected:
  void SetUp() override { host::rootDirectory(); }
};

TEST_F(Registry, ValuesRoundTripThroughTheClassicTextForm) {
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".fol", REG_SZ, "pelmorafile", 0), ERROR_SUCCESS);
  ASSERT_EQ(
      RegSetValue(HKEY_CLASSES_ROOT, "pelmorafile\\shell\\open\\command", REG_SZ, "C:\\PELMORA.EXE %1", 0),
      ERROR_SUCCESS);
  // The parent gets its value after its child, yet its line must come first in the file.
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "pelmorafile", REG_SZ, "Pelmora File", 0), ERROR_SUCCESS);
  // Keys that only lead to others, such as pelmorafile\shell, get no line of their own; the longer
  // path implies them.
  EXPECT_EQ(testsupport::readFile(regDat()),
            "REGEDIT\r\n"
            "HKEY_CLASSES_ROOT\\.fol = pelmorafile\r\n"
            "HKEY_CLASSES_ROOT\\pelmorafile = Pelmora File\r\n"
            "HKEY_CLASSES_ROOT\\pelmorafile\\shell\\open\\command = C:\\PELMORA.EXE %1\r\n");
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "pelmorafile\\shell\\open\\command"), "C:\\PELMORA.EXE %1");
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "pelmorafile\\shell"), "");  // exists, has no value
}

TEST_F(Registry, ReadsAFileWrittenByHandAndKeepsWhatItDoesNotKnow) {
  // The planted text has bare line feeds, a comment between keys, a "=" with nothing after it and
  // a key with no "=" at all.
  testsupport::writeFile(regDat(),
                         "REGEDIT\n"
                         "HKEY_CLASSES_ROOT\\.txt = txtfile\n"
                         "; a comment line\n"
                         "HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command =\n"
                         "HKEY_CLASSES_ROOT\\empty\\leaf\n"
                         "HKEY_CLASSES_ROOT\\spaced =  two blanks = kept\n");
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, ".TXT"), "txtfile");
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "txtfile\\shell\\open\\command"), "");
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "empty\\leaf"), "");
  // The separator is the first " = ", one blank on each side. The second blank therefore belongs
  // to the value, and so does the later "=".
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "spaced"), " two blanks = kept");
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".txt", REG_SZ, "textfile", 0), ERROR_SUCCESS);
  // One change rewrites the whole file: lines end in CR LF, the empty value gets its full
  // separator, the leaf without a value stays without one, and the unknown line moves behind the
  // keys.
  EXPECT_EQ(testsupport::readFile(regDat()),
            "REGEDIT\r\n"
            "HKEY_CLASSES_ROOT\\.txt = textfile\r\n"
            "HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command = \r\n"
            "HKEY_CLASSES_ROOT\\empty\\leaf\r\n"
            "HKEY_CLASSES_ROOT\\spaced =  two blanks = kept\r\n"
            "; a comment line\r\n");
}

TEST_F(Registry, KeysCompareIgnoringCaseAndKeepTheirFirstSpelling) {
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Pelmora.Item\\Shell", REG_SZ, "one", 0), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "PELMORA.ITEM\\shell", REG_SZ, "two", 0), ERROR_SUCCESS);
  // The names are single-byte text, where 0xC9 and 0xE9 are the two cases of one letter, so
  // folding ASCII alone would not pass here.
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "\xC9t\xE9", REG_SZ, "accented", 0), ERROR_SUCCESS);  // Été
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "pelmora.item\\SHELL"), "two");
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "\xE9T\xC9"), "accented");
  char name[64];
  ASSERT_EQ(RegEnumKey(HKEY_CLASSES_ROOT, 0, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Pelmora.Item");
  // Three writes made two top-level keys, at indexes 0 and 1, so index 2 is the first past the
  // end.
  EXPECT_EQ(RegEnumKey(HKEY_CLASSES_ROOT, 2, name, sizeof name), ERROR_NO_MORE_ITEMS);
}

TEST_F(Registry, OpenCreateEnumerateAndDeleteThroughHandles) {
  HKEY app = nullptr;
  // Opening does not create a missing key; the same name succeeds below once RegCreateKey has made
  // it.
  EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "app", &app), ERROR_BADKEY);
  ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "app", &app), ERROR_SUCCESS);
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "app"), "");  // a created key persists without a value
  ASSERT_EQ(RegSetValue(app, "shell\\open\\command", REG_SZ, "APP.EXE %1", 0), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValue(app, "shell\\print\\command", REG_SZ, "APP.EXE /p %1", 0), ERROR_SUCCESS);
  HKEY shellKey = nullptr;
  ASSERT_EQ(RegOpenKey(app, "SHELL", &shellKey), ERROR_SUCCESS);
  char name[8];
  ASSERT_EQ(RegEnumKey(shellKey, 1, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "print");
  // A size of 3 leaves room for two characters and the terminator. The cut name still counts as
  // success, so a caller is not told of the loss.
  ASSERT_EQ(RegEnumKey(shellKey, 0, name, 3), ERROR_SUCCESS);
  EXPECT_STREQ(name, "op");  // cut to the buffer
  EXPECT_EQ(query(shellKey, "open\\command"), "APP.EXE %1");

  // Deleting a key takes its whole subtree along, here open\command, while the sibling print
  // stays.
  EXPECT_EQ(RegDeleteKey(app, "shell\\open"), ERROR_SUCCESS);
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "app\\shell\\open\\command"), "error 2");
  EXPECT_EQ(query(shellKey, "print\\command"), "APP.EXE /p %1");
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "app"), ERROR_SUCCESS);
  // A handle may outlive its key: lookups through it fail, but it must still be closed, and
  // closing works once. The second close of the same handle is refused.
  EXPECT_EQ(query(shellKey, nullptr), "error 2");  // the handle's key is gone
  EXPECT_EQ(RegCloseKey(shellKey), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(app), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(app), ERROR_BADKEY);
  EXPECT_EQ(testsupport::readFile(regDat()), "REGEDIT\r\n");
}

TEST_F(Registry, QueryCutsToTheBufferAndReportsTheNeededSize) {
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "k", REG_SZ, "abcdef", 0), ERROR_SUCCESS);
  LONG cb = 0;
  ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "k", nullptr, &cb), ERROR_SUCCESS);
  // Six characters and the terminator; a null buffer asks for the size alone.
  EXPECT_EQ(cb, 7);
  char buf[4];
  cb = sizeof buf;
  ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "k", buf, &cb), ERROR_SUCCESS);
  EXPECT_STREQ(buf, "abc");
  // After a cut the size is what was stored, "abc" and its terminator, not the 7 bytes the whole
  // value needs.
  EXPECT_EQ(cb, 4);
}

TEST_F(Registry, RefusesWhatWouldBreakTheOneKeyPerLineForm) {
  struct Case {
    const char* key;
    const char* value;
    LONG expected;
  };
  // Written as they stand, the first row would add a line that reads as a key of its own, the
  // second would split at its " = ", the third has an empty name between its backslashes, and the
  // fourth breaks the line.
  const Case cases[] = {
      {"evil", "x\r\nHKEY_CLASSES_ROOT\\.exe = hijacked", ERROR_INVALID_PARAMETER},
      {"a = b", "v", ERROR_BADKEY},
      {"a\\\\b", "v", ERROR_BADKEY},
      {"a\nb", "v", ERROR_BADKEY},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, c.key, REG_SZ, c.value, 0), c.expected) << c.key;
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "k", 2, "v", 0), ERROR_INVALID_PARAMETER);  // not REG_SZ
  // An empty name means the root itself, which may not be deleted.
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, ".exe"), "error 2");
}

TEST_F(Registry, ACorruptDatabaseIsReportedAndNotOverwritten) {
  // The second line is well formed, but without the REGEDIT header nothing of the file is
  // accepted.
  const std::string bad = "not a registry\r\nHKEY_CLASSES_ROOT\\.txt = txtfile\r\n";
  testsupport::writeFile(regDat(), bad);
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, ".txt"), "error 1");
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".doc", REG_SZ, "docfile", 0), ERROR_BADDB);
  EXPECT_EQ(testsupport::readFile(regDat()), bad);
}

// A REG.DAT that is a FIFO or a link to a device is unreadable at once, and leaves the writers'
// lock free for the next program.
TEST_F(Registry, AFifoOrDeviceIsAnUnreadableDatabase) {
  for (const testsupport::SpecialFile& special : testsupport::kSpecialFiles) {
    special.make(regDat());
    testsupport::FifoRescue rescue(regDat());
    EXPECT_EQ(query(HKEY_CLASSES_ROOT, ".txt"), "error " + std::to_string(ERROR_CANTREAD)) << special.name;
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".doc", REG_SZ, "docfile", 0), ERROR_CANTREAD) << special.name;
    // Opened without O_CREAT, so the lock file must already be there beside REG.DAT.
    int lock = ::open((regDat() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    // An flock belongs to the open file, so a lock still held by the refused write would conflict
    // even within this process. LOCK_NB makes that a failure instead of a hang.
    EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0) << special.name;
    ::close(lock);
  }
  std::filesystem::remove(regDat());
}

// A REG.DAT that is a link to a file elsewhere stays a link; its target gets the new text and
// keeps its mode.
TEST_F(Registry, ALinkedDatabaseIsWrittenThrough) {
  const std::string real = *host::toHostPath("C:\\SHARED.DAT");
  testsupport::writeFile(real, "REGEDIT\r\nHKEY_CLASSES_ROOT\\.txt = txtfile\r\n");
  ::chmod(real.c_str(), 0640);
  // create_symlink fails if the name is taken, while removing a missing file is no error.
  std::filesystem::remove(regDat());
  std::filesystem::create_symlink(real, regDat());
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".doc", REG_SZ, "docfile", 0), ERROR_SUCCESS);
  // Renaming a new file over REG.DAT would have replaced the link itself.
  EXPECT_TRUE(std::filesystem::is_symlink(regDat()));
  EXPECT_EQ(testsupport::readFile(real),
            "REGEDIT\r\nHKEY_CLASSES_ROOT\\.txt = txtfile\r\nHKEY_CLASSES_ROOT\\.doc = docfile\r\n");
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  std::filesystem::remove(regDat());
}

// Several processes set keys of their own at the same time; none of the keys may be lost.
TEST_F(Registry, ConcurrentWritersLoseNothing) {
  constexpr int kWriters = 6, kKeys = 15;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      for (int k = 0; k < kKeys; ++k) {
        std::string key = "w" + std::to_string(w) + "\\k" + std::to_string(k);
        // Each failed write adds one, so a child's exit status is at most 15 and fits the eight
        // bits that waitpid hands back.
        failures += RegSetValue(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, key.c_str(), 0) != ERROR_SUCCESS;
      }
      // _exit skips the exit handlers and stream buffers copied from the parent, which must run
      // only there.
      _exit(failures);
    }
    children.push_back(pid);
  }
  // All writers must have ended before the keys are looked up. WIFEXITED also catches a child
  // killed by a signal.
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int w = 0; w < kWriters; ++w) {
    for (int k = 0; k < kKeys; ++k) {
      std::string key = "w" + std::to_string(w) + "\\k" + std::to_string(k);
      EXPECT_EQ(query(HKEY_CLASSES_ROOT, key.c_str()), key);
    }
  }
}

// The fault: writing a key of 50,000 levels recursed once per level and overflowed the stack at
// every start of pelmora, which registers its file type.
TEST_F(Registry, AKeyOfFiftyThousandLevelsIsWrittenBackWhole) {
  std::string deep;
  for (int i = 0; i < 50000; ++i) deep += "a\\";
  testsupport::writeFile(regDat(), "REGEDIT\r\nHKEY_CLASSES_ROOT\\" + deep + "\r\n");
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "pelmorafile", REG_SZ, "Pelmora File", 0), ERROR_SUCCESS);
  // The planted line ended in a backslash; the written one does not, because a closing backslash
  // adds no further level.
  deep.pop_back();
  EXPECT_EQ(testsupport::readFile(regDat()), "REGEDIT\r\nHKEY_CLASSES_ROOT\\" + deep +
                                                 "\r\nHKEY_CLASSES_ROOT\\pelmorafile = Pelmora File\r\n");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, deep.c_str(), &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

// The fault: a key whose name ends in " =" was written as "name =", which reads as the key
// without it and an empty value.
TEST_F(Registry, WhatIsReadIsWrittenBackAsItReads) {
  // A backslash after a name ending in " =" closes the name, so that " =" is not taken for the
  // separator. The second key is thus "command =" with the value "run %1", while "eq = = v" splits
  // at its first " = " and has the value "= v".
  const std::string text =
      "REGEDIT\r\n"
      "HKEY_CLASSES_ROOT\\ab =\\\r\n"
      "HKEY_CLASSES_ROOT\\x\\shell\\open\\command =\\ = run %1\r\n"
      "HKEY_CLASSES_ROOT\\eq = = v\r\n";
  testsupport::writeFile(regDat(), text);
  // Setting and deleting a marker forces the file to be rewritten and leaves the same keys as
  // before.
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "marker", REG_SZ, "1", 0), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "marker"), ERROR_SUCCESS);
  EXPECT_EQ(testsupport::readFile(regDat()), text);
  char name[64];
  ASSERT_EQ(RegEnumKey(HKEY_CLASSES_ROOT, 0, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "ab =");
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "x\\shell\\open\\command ="), "run %1");
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "eq"), "= v");
  // Made through the calls, such a key is written the same way.
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "new =", REG_SZ, "", 0), ERROR_SUCCESS);
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "new ="), "");
  EXPECT_NE(testsupport::readFile(regDat()).find("HKEY_CLASSES_ROOT\\new =\\ = \r\n"), std::string::npos);
}

// What the database writes it reads back: a change past the reader's bound is refused, and the
// file stays as it was.
TEST_F(Registry, AChangeBeyondTheReadersBoundIsNotStored) {
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "kept", REG_SZ, "1", 0), ERROR_SUCCESS);
  const std::string before = testsupport::readFile(regDat());
  // The value alone is 16,777,216 bytes, before the header and the key are added.
  const std::string huge(16u << 20, 'v');
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "huge", REG_SZ, huge.c_str(), 0), ERROR_OUTOFMEMORY);
  EXPECT_EQ(testsupport::readFile(regDat()), before);
  EXPECT_EQ(query(HKEY_CLASSES_ROOT, "kept"), "1");
}

}  // namespace
