// Files read from the host: regular files only, opened without waiting, read with a bound.
#include "host/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/support/special_files.h"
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

}  // namespace
