// The module file name and the Windows and system directories.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/environment.h"
#include "kernel/kernel.h"
#include "tests/support/child_process.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;

namespace {

std::string moduleNameOf(const std::string& program, const std::string& argv0) {
  testsupport::ChildProcess child({program, "module"}, argv0);
  std::string line = child.readLine();
  child.wait();
  return line;
}

TEST(ModuleFileName, IsTheDosPathOfTheProgram) {
  char name[260];
  const int n = GetModuleFileName(nullptr, name, sizeof name);
  EXPECT_EQ(std::string(name, static_cast<std::size_t>(n)),
            host::toDosPath(fs::read_symlink("/proc/self/exe")));
  char small[5];
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 4);
  EXPECT_EQ(std::string(small), std::string(name, 4));
}

// A program started through a link on drive C: sees the link's DOS path, also when it was
// started by a relative name.
TEST(ModuleFileName, KeepsTheLinkItWasStartedBy) {
  const std::string apps = *host::toHostPath("C:\\APPS");
  fs::create_directories(apps);
  fs::create_symlink(testsupport::binDir() + "/pelmora-test-task", apps + "/SETUP.EXE");
  EXPECT_EQ(moduleNameOf(apps + "/SETUP.EXE", apps + "/SETUP.EXE"), "C:\\APPS\\SETUP.EXE");
  const fs::path previous = fs::current_path();
  fs::current_path(apps);
  EXPECT_EQ(moduleNameOf(apps + "/SETUP.EXE", "./SETUP.EXE"), "C:\\APPS\\SETUP.EXE");
  fs::current_path(previous);
}

TEST(Directories, AreTheClassicOnesWithTheClassicBufferContract) {
  char buf[64] = "untouched";
  EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), 10u);
  EXPECT_STREQ(buf, "C:\\WINDOWS");
  EXPECT_EQ(GetSystemDirectory(buf, sizeof buf), 17u);
  EXPECT_STREQ(buf, "C:\\WINDOWS\\SYSTEM");
  char small[10] = "untouched";
  EXPECT_EQ(GetWindowsDirectory(small, sizeof small), 11u);  // the size it needs
  EXPECT_STREQ(small, "untouched");
  EXPECT_TRUE(fs::is_directory(*host::toHostPath(buf)));
}

}  // namespace
