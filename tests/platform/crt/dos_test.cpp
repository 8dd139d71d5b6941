// The C runtime's DOS services: _access, _mkdir and _dos_getdiskfree on size-limited file systems.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "crt/crt.h"
#include "host/environment.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;

namespace {

// Small file systems of a known size, in a mount namespace of this test process alone so that
// nothing outlives it. Needs root; the tests that use them skip without it.
bool privateMounts() {
  static const bool ok = geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
                         mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return ok;
}

// Unmounts when the test ends, so the test's root can be removed.
struct Mounted {
  std::string dir;
  bool ok = false;
  ~Mounted() {
    if (ok) umount2(dir.c_str(), MNT_DETACH);
  }
};

void mountTmpfs(Mounted& m, const std::string& dir, const std::string& options) {
  fs::create_directories(dir);
  m.dir = dir;
  m.ok = mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

void linkDrive(char letter, const std::string& target) {
  fs::create_symlink(target, host::rootDirectory() + "/dosdevices/" + letter + ":");
}

std::uint64_t bytes(const diskfree_t& d, unsigned clusters) {
  return std::uint64_t(clusters) * d.sectors_per_cluster * d.bytes_per_sector;
}

TEST(Access, ModesOnFilesDirectoriesAndMissingPaths) {
  testsupport::writeFile(*host::toHostPath("C:\\DATA\\FILE.TXT"), "x");
  struct Row {
    const char* path;
    int mode;
    int expected;
  } rows[] = {
      {"C:\\DATA\\FILE.TXT", 0, 0},
      {"c:\\data\\file.txt", 2, 0},
      {"C:\\DATA\\FILE.TXT", 4, 0},
      {"C:\\DATA\\FILE.TXT", 6, 0},
      {"C:\\DATA", 0, 0},
      {"C:\\DATA\\", 6, 0},
      {"C:\\", 6, 0},
      {"C:\\DATA\\NONE.TXT", 0, -1},
      {"C:\\NONE\\FILE.TXT", 0, -1},
      {"Q:\\FILE.TXT", 0, -1},
      {"C:\\DATA\\FILE.TXT", 1, -1},
      {"C:\\DATA\\FILE.TXT", 3, -1},
  };
  for (const Row& row : rows)
    EXPECT_EQ(_access(row.path, row.mode), row.expected) << row.path << " " << row.mode;
  EXPECT_EQ(_access(nullptr, 0), -1);
  EXPECT_EQ(_access("", 0), -1);  // no file, not the current directory
}

// A read-only file: a read-only file system for root (who may write any file), the mode bits
// for anyone else.
TEST(Access, ReadOnlyFileAllowsReadingOnly) {
  const std::string dir = testsupport::makeTempDir("ro");
  testsupport::writeFile(dir + "/FILE.TXT", "x");
  Mounted bound{dir};
  if (geteuid() == 0) {
    ASSERT_TRUE(privateMounts());
    ASSERT_EQ(mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr), 0);
    bound.ok = true;
    ASSERT_EQ(mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);
  } else {
    chmod((dir + "/FILE.TXT").c_str(), 0444);
  }
  linkDrive('R', dir);
  EXPECT_EQ(_access("R:\\FILE.TXT", 0), 0);
  EXPECT_EQ(_access("R:\\FILE.TXT", 4), 0);
  EXPECT_EQ(_access("R:\\FILE.TXT", 2), -1);
  EXPECT_EQ(_access("R:\\FILE.TXT", 6), -1);
}

TEST(Mkdir, MakesOneLevelWithTheCaseGiven) {
  EXPECT_EQ(_mkdir("C:\\NEWDIR"), 0);
  EXPECT_TRUE(fs::is_directory(host::rootDirectory() + "/drive_c/NEWDIR"));
  EXPECT_EQ(_mkdir("c:\\newdir\\Inner"), 0);  // the parent found whatever its case
  EXPECT_TRUE(fs::is_directory(host::rootDirectory() + "/drive_c/NEWDIR/Inner"));
  EXPECT_EQ(_mkdir("C:\\NEWDIR"), -1);          // exists
  EXPECT_EQ(_mkdir("C:\\MISSING\\CHILD"), -1);  // one level only
  EXPECT_FALSE(fs::exists(host::rootDirectory() + "/drive_c/MISSING"));
  EXPECT_EQ(_mkdir("Q:\\DIR"), -1);
  EXPECT_EQ(_mkdir(""), -1);
}

// Drives of known sizes: the product of the figures is the size as long as it stays below
// 2 GB; a larger drive reports 64 sectors of 512 bytes per cluster and 65535 clusters.
TEST(DiskFree, ReportsDosFiguresForSmallAndLargeDrives) {
  if (!privateMounts()) GTEST_SKIP() << "mounting a size-limited file system needs root";
  const std::string base = testsupport::makeTempDir("disks");
  struct Row {
    char letter;
    const char* size;
    std::uint64_t total;
  } rows[] = {
      {'F', "size=4m", 4ull << 20}, {'G', "size=100m", 100ull << 20}, {'H', "size=3g", 65535ull * 32768}};
  Mounted mounts[3];
  unsigned drive = 0;
  for (const Row& row : rows) {
    const std::string dir = base + "/" + row.letter;
    Mounted& m = mounts[&row - rows];
    mountTmpfs(m, dir, row.size);
    ASSERT_TRUE(m.ok) << row.size;
    linkDrive(row.letter, dir);
    diskfree_t d{};
    drive = static_cast<unsigned>(row.letter - 'A' + 1);
    ASSERT_EQ(_dos_getdiskfree(drive, &d), 0u) << row.letter;
    EXPECT_EQ(d.bytes_per_sector, 512u);
    EXPECT_EQ(bytes(d, d.total_clusters), row.total) << row.size;
    EXPECT_EQ(d.avail_clusters, d.total_clusters) << row.size;  // empty
    EXPECT_LE(d.total_clusters, 65535u);
    EXPECT_LE(d.sectors_per_cluster, 64u);
    EXPECT_LT(bytes(d, d.total_clusters), 1ull << 31);
  }

  testsupport::writeFile(base + "/F/one-mb", std::string(1 << 20, 'x'));
  diskfree_t d{};
  ASSERT_EQ(_dos_getdiskfree(6, &d), 0u);
  EXPECT_EQ(bytes(d, d.avail_clusters), 3ull << 20);

  host::setCurrentDosDirectory("F:\\");
  diskfree_t current{};
  ASSERT_EQ(_dos_getdiskfree(0, &current), 0u);  // the current drive
  EXPECT_EQ(current.avail_clusters, d.avail_clusters);
}

TEST(DiskFree, AnUnmappedDriveFails) {
  diskfree_t d{};
  EXPECT_NE(_dos_getdiskfree(17, &d), 0u);  // Q:
  EXPECT_NE(_dos_getdiskfree(27, &d), 0u);
  EXPECT_NE(_dos_getdiskfree(3, nullptr), 0u);
  EXPECT_EQ(_dos_getdiskfree(3, &d), 0u);  // C:
}

}  // namespace
