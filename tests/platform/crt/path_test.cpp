// _splitpath and _makepath on DOS paths.
#include <gtest/gtest.h>

#include <string>

#include "crt/crt.h"

namespace {

// Runs tables of DOS paths through _splitpath and _makepath and compares the parts or the joined
// path as C strings. Two further tests hand over names longer than the buffers and check where the
// output is cut. The tests share no state.
TEST(SplitPath, SplitsDriveDirectoryNameAndExtension) {
  struct Case {
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
  } cases[] = {
      {"C:\\WINDOWS\\NOTEPAD.EXE", "C:", "\\WINDOWS\\", "NOTEPAD", ".EXE"},
      {"A:\\SETUP.EXE", "A:", "\\", "SETUP", ".EXE"},
      {"README.TXT", "", "", "README", ".TXT"},
      {"c:/apps/tool/", "c:", "/apps/tool/", "", ""},
      {"D:ARCHIVE.TAR.GZ", "D:", "", "ARCHIVE.TAR", ".GZ"},
      {"\\DIR.X\\FILE", "", "\\DIR.X\\", "FILE", ""},
      {"C:\\MIXED/SEP\\NAME.", "C:", "\\MIXED/SEP\\", "NAME", "."},
      {".PROFILE", "", "", "", ".PROFILE"},
      {"", "", "", "", ""},
      {"X", "", "", "X", ""},
  };
  // The last dot starts the extension, so ARCHIVE.TAR.GZ gives ".GZ", but a dot in a directory
  // does not count: "\DIR.X\FILE" has no extension.
  for (const Case& c : cases) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(fname, c.fname) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
  char ext[_MAX_EXT];
  _splitpath("C:\\A\\B.C", nullptr, nullptr, nullptr, ext);  // any part may be left out
  EXPECT_STREQ(ext, ".C");
}

TEST(SplitPath, CutsPartsToTheirBuffers) {
  std::string longName(400, 'n');
  char fname[_MAX_FNAME], ext[_MAX_EXT];
  _splitpath((longName + ".TXT").c_str(), nullptr, nullptr, fname, ext);
  // One element is kept for the NUL. Cutting the name must not cost the extension that follows it.
  EXPECT_EQ(std::string(fname), std::string(_MAX_FNAME - 1, 'n'));
  EXPECT_STREQ(ext, ".TXT");
}

TEST(MakePath, AddsTheMissingSeparators) {
  struct Case {
    const char *drive, *dir, *fname, *ext, *path;
  } cases[] = {
      {"C", "\\WINDOWS", "NOTEPAD", "EXE", "C:\\WINDOWS\\NOTEPAD.EXE"},
      {"C:", "\\WINDOWS\\", "NOTEPAD", ".EXE", "C:\\WINDOWS\\NOTEPAD.EXE"},
      {"", "apps/", "tool", "", "apps/tool"},
      {nullptr, nullptr, "README", ".TXT", "README.TXT"},
      {"A:", "\\", nullptr, nullptr, "A:\\"},
  };
  // A slash at the end counts as a separator too, so "apps/" and "tool" join without a backslash.
  for (const Case& c : cases) {
    char path[_MAX_PATH];
    _makepath(path, c.drive, c.dir, c.fname, c.ext);
    EXPECT_STREQ(path, c.path);
  }
}

TEST(MakePath, NeverWritesPastAFullPath) {
  std::string longDir(300, 'd');
  char path[_MAX_PATH + 8];
  // The filler shows a stray write: index _MAX_PATH is the first element past the permitted size.
  std::fill(std::begin(path), std::end(path), '#');
  _makepath(path, "C", longDir.c_str(), "NAME", "EXT");
  EXPECT_EQ(std::string(path).size(), static_cast<std::size_t>(_MAX_PATH - 1));
  EXPECT_EQ(path[_MAX_PATH], '#');
}

}  // namespace
