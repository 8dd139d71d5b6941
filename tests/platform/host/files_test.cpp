// Files read from the host: regular files only, opened without waiting, read with a bound; and
// the one whole-file replacement.
#include "host/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/special_files.h"
#include "tests/support/superuser.h"
#include "tests/support/support.h"

namespace {

TEST(HostFiles, ARegularFileIsReadWhole) {
  const std::string path = testsupport::writeFile(testsupport::makeTempDir("files") + "/A.TXT", "abc\r\n");
  // The file is exactly five bytes long, so a bound equal to the size still lets it through.
  EXPECT_EQ(host::readRegularFile(path, 5).value_or("(none)"), "abc\r\n");
  int fd = host::openRegularFile(path, O_RDWR);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads and writes wait as usual once open";
  ::close(fd);
}

TEST(HostFiles, ALongerFileThanTheBoundIsRefused) {
  const std::string path = testsupport::writeFile(testsupport::makeTempDir("files") + "/A.TXT", "abcdef");
  errno = 0;
  // Six bytes against a bound of five: the read fails as a whole instead of returning the first
  // five.
  EXPECT_FALSE(host::readRegularFile(path, 5));
  EXPECT_EQ(errno, EFBIG);
}

TEST(HostFiles, FifosDevicesAndDirectoriesAreRefusedAtOnce) {
  const std::string dir = testsupport::makeTempDir("files");
  for (const testsupport::SpecialFile& special : testsupport::kSpecialFiles) {
    const std::string path = dir + "/SPECIAL";
    special.make(path);
    testsupport::FifoRescue rescue(path);
    // A plain read-only open of a FIFO waits for a writer, and O_CREAT with O_TRUNC would accept
    // an existing device, so each way of opening is tried.
    for (int flags : {O_RDONLY, O_RDWR, O_WRONLY | O_CREAT | O_TRUNC}) {
      errno = 0;
      EXPECT_EQ(host::openRegularFile(path, flags), -1) << special.name << " flags " << flags;
      EXPECT_EQ(errno, EACCES) << special.name << " gives the error of an unreadable file";
    }
    EXPECT_FALSE(host::readRegularFile(path, 1u << 20)) << special.name;
  }
  // On Linux a plain read-only open of a directory succeeds, so the refusal has to come from
  // openRegularFile itself, with its own error code.
  errno = 0;
  EXPECT_EQ(host::openRegularFile(dir, O_RDONLY), -1);
  EXPECT_EQ(errno, EISDIR);
}

namespace fs = std::filesystem;

using testsupport::listDirectory;

unsigned modeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class Replacement : public testing::Test {
 protected:
  void SetUp() override { file = testsupport::writeFile(dir + "/FILE.TXT", "the old text"); }
  std::string dir = testsupport::makeTempDir("replace"), file;
};

TEST_F(Replacement, ReplacesTheBytesAndKeepsTheMode) {
  ::chmod(file.c_str(), 0755);
  ASSERT_TRUE(host::replaceFile(file, "new"));
  EXPECT_EQ(testsupport::readFile(file), "new");
  EXPECT_EQ(modeOf(file), 0755u);
  EXPECT_EQ(listDirectory(dir), std::vector<std::string>{"FILE.TXT"});
}

TEST_F(Replacement, ANewFileGetsTheModeOpenGivesIt) {
  const mode_t old = ::umask(027);
  const bool written = host::replaceFile(dir + "/NEW.TXT", "new");
  ::umask(old);
  ASSERT_TRUE(written);
  EXPECT_EQ(modeOf(dir + "/NEW.TXT"), 0640u);
}

// A link, a relative one reached through another, stays a link; its target gets the bytes and
// keeps its mode.
TEST_F(Replacement, LinksAreWrittenThrough) {
  ::chmod(file.c_str(), 0600);
  fs::create_directory(dir + "/sub");
  fs::create_symlink("../FILE.TXT", dir + "/sub/NEAR.TXT");
  fs::create_symlink(dir + "/sub/NEAR.TXT", dir + "/FAR.TXT");
  ASSERT_TRUE(host::replaceFile(dir + "/FAR.TXT", "through two links"));
  EXPECT_TRUE(fs::is_symlink(dir + "/FAR.TXT"));
  EXPECT_TRUE(fs::is_symlink(dir + "/sub/NEAR.TXT"));
  EXPECT_EQ(testsupport::readFile(file), "through two links");
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(listDirectory(dir), (std::vector<std::string>{"FAR.TXT", "FILE.TXT", "sub"}));
}

struct Refused {
  const char* name;
  void (*make)(const std::string& path);
  int error;
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class ReplacementRefused : public Replacement, public testing::WithParamInterface<Refused> {};

// What opening for writing would refuse is refused, and stays as it was: the directory with the
// user's files, the link to a device (never a world-writable file in its place), the FIFO, the
// read-only file.
TEST_P(ReplacementRefused, LeavesWhatIsThere) {
  const std::string target = dir + "/TARGET";
  GetParam().make(target);
  testsupport::FifoRescue rescue(target);
  const auto before = listDirectory(dir);
  struct stat was;
  ASSERT_EQ(::lstat(target.c_str(), &was), 0);
  testsupport::ModesBindTheSuperuser binding;
  errno = 0;
  EXPECT_FALSE(host::replaceFile(target, "new"));
  EXPECT_EQ(errno, GetParam().error);
  struct stat is;
  ASSERT_EQ(::lstat(target.c_str(), &is), 0);
  EXPECT_EQ(is.st_ino, was.st_ino);
  EXPECT_EQ(is.st_mode, was.st_mode);
  EXPECT_EQ(listDirectory(dir), before);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplacementRefused,
                         testing::Values(Refused{"ADirectory",
                                                 [](const std::string& p) {
                                                   fs::create_directory(p);
                                                   testsupport::writeFile(p + "/USER.DOC", "the user's");
                                                 },
                                                 EISDIR},
                                         Refused{"ALinkToADevice", testsupport::makeZeroLink, EACCES},
                                         Refused{"AFifo", testsupport::makeFifo, EACCES},
                                         Refused{"AReadOnlyFile",
                                                 [](const std::string& p) {
                                                   testsupport::writeFile(p, "keep me");
                                                   ::chmod(p.c_str(), 0444);
                                                 },
                                                 EACCES}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Replacement, AReplacementNotCommittedLeavesTheFile) {
  {
    host::FileReplacement replacement(file);
    ASSERT_GE(replacement.fd(), 0);
    ASSERT_EQ(::write(replacement.fd(), "half", 4), 4);
  }
  EXPECT_EQ(testsupport::readFile(file), "the old text");
  EXPECT_EQ(listDirectory(dir), std::vector<std::string>{"FILE.TXT"});
}

// kill -9 while the new bytes are written: the old file stays, nothing else is left, and the
// next replacement works as usual.
TEST_F(Replacement, AWriterKilledHalfWayLeavesNothing) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    host::FileReplacement replacement(file);
    const std::string part(1 << 20, 'x');
    if (::write(replacement.fd(), part.data(), part.size()) > 0) ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(testsupport::readFile(file), "the old text");
  EXPECT_EQ(listDirectory(dir), std::vector<std::string>{"FILE.TXT"});
  EXPECT_TRUE(host::replaceFile(file, "new"));
  EXPECT_EQ(listDirectory(dir), std::vector<std::string>{"FILE.TXT"});
}

// Hidden temporaries of the file that writers killed before left (or a file system without
// unnamed files) go at the next replacement; one still being written (touched within the last
// minute) stays, and so do other files' and other names.
TEST_F(Replacement, StaleTemporariesOfTheFileGoAtTheNextReplacement) {
  const std::string stale = dir + "/.FILE.TXT.a1B2c3", fresh = dir + "/.FILE.TXT.x7Y8z9",
                    other = dir + "/.OTHER.TXT.a1B2c3", longer = dir + "/.FILE.TXT.a1B2c3d";
  for (const std::string& f : {stale, fresh, other, longer}) testsupport::writeFile(f, "part of a write");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const std::string& f : {stale, other, longer}) fs::last_write_time(f, old);
  EXPECT_TRUE(host::replaceFile(file, "new"));
  EXPECT_EQ(listDirectory(dir), (std::vector<std::string>{".FILE.TXT.a1B2c3d", ".FILE.TXT.x7Y8z9",
                                                          ".OTHER.TXT.a1B2c3", "FILE.TXT"}));
}

// Published only if absent: a name that is taken (a file, or a link even to nothing) keeps what
// it holds; a free one gets the bytes, with no temporary left beside it.
TEST_F(Replacement, PublishedOnlyIfAbsentTheFirstWriterWins) {
  using Publish = host::FileReplacement::Publish;
  const std::string dangling = dir + "/LINK.TXT", fresh = dir + "/NEW.TXT";
  ASSERT_EQ(::symlink("MISSING.TXT", dangling.c_str()), 0);
  for (const std::string& taken : {file, dangling}) {
    host::FileReplacement replacement(taken, Publish::OnlyIfAbsent);
    EXPECT_LT(replacement.fd(), 0) << taken;
    EXPECT_EQ(replacement.error(), EEXIST) << taken;
  }
  {
    host::FileReplacement first(fresh, Publish::OnlyIfAbsent);
    host::FileReplacement second(fresh, Publish::OnlyIfAbsent);
    ASSERT_TRUE(host::writeAll(first.fd(), "first") && host::writeAll(second.fd(), "second"));
    EXPECT_TRUE(first.commit());
    EXPECT_FALSE(second.commit());
    EXPECT_EQ(second.error(), EEXIST);
  }
  EXPECT_EQ(testsupport::readFile(file), "the old text");
  EXPECT_EQ(testsupport::readFile(fresh), "first");
  EXPECT_EQ(listDirectory(dir), (std::vector<std::string>{"FILE.TXT", "LINK.TXT", "NEW.TXT"}));
}

}  // namespace
