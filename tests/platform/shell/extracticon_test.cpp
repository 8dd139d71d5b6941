// ExtractIcon on real files: an .ICO, NE and PE programs with icon resources, programs without
// icons, other files, and host programs with and without a desktop entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <QImage>
#include <cstdlib>

#include "gdi/icon_p.h"
#include "host/environment.h"
#include "shell/shell.h"
#include "tests/support/icon_fixtures.h"
#include "tests/support/support.h"

namespace {

using fixtures::Rgb;

// Writes small icon, program and text files to a temporary directory and passes their DOS paths to
// ExtractIcon. The result is read in three ways: as an icon handle, whose pixels are compared
// through gdi::iconData; as a count, when the index is -1; and as the plain number 1, for a file
// that is not a program. Icons that were really extracted are given back with gdi::destroyIcon.
class ExtractIconTest : public testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::makeTempDir("icons"); }

  // Writes a file and gives its DOS path.
  std::string file(const std::string& name, const std::string& bytes, bool executable = false) {
    std::string path = testsupport::writeFile(dir_ + "/" + name, bytes);
    if (executable) chmod(path.c_str(), 0755);
    return *host::toDosPath(path);
  }

  std::string dir_;
};

std::uintptr_t raw(HICON icon) { return reinterpret_cast<std::uintptr_t>(icon); }
// The index -1 asks for the number of icons, which comes back in the handle's place; it is a
// number and must not be drawn or destroyed.
int count(const std::string& dos) {
  return static_cast<int>(raw(ExtractIcon(nullptr, dos.c_str(), UINT(-1))));
}

QColor pixel(HICON icon, int x, int y) {
  const gdi::IconData* data = gdi::iconData(icon);
  // Without icon data the result is an invalid QColor, which equals none of the expected colours,
  // so the comparison fails without a null dereference.
  return data ? QColor::fromRgba(data->image.pixel(x, y)) : QColor();
}

// The icon's size and three pixels: the masked corner, the upper half and the lower half.
void expectIcon(HICON icon, QColor upper, QColor lower) {
  const gdi::IconData* data = gdi::iconData(icon);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->image.size(), QSize(32, 32));
  EXPECT_EQ(pixel(icon, 1, 1).alpha(), 0);
  // Row 8 lies in the upper 16 rows and row 24 in the lower 16, so an image read upside down would
  // swap the two colours.
  EXPECT_EQ(pixel(icon, 8, 8), upper);
  EXPECT_EQ(pixel(icon, 8, 24), lower);
  // The icon is destroyed here, so callers pass a fresh handle and don't use it again.
  gdi::destroyIcon(icon);
}

TEST_F(ExtractIconTest, IconFileHoldsOneIconAndPicksItsLargeImage) {
  // Two images of one icon: the 16-pixel one is all red, so green over blue shows that the
  // 32-pixel image was taken and not the small one enlarged.
  std::string ico =
      file("app.ico", fixtures::icoFile({{16, fixtures::dibIcon(16, {255, 0, 0}, {255, 0, 0})},
                                         {32, fixtures::dibIcon(32, {0, 255, 0}, {0, 0, 255})}}));
  EXPECT_EQ(count(ico), 1);
  expectIcon(ExtractIcon(nullptr, ico.c_str(), 0), QColor(0, 255, 0), QColor(0, 0, 255));
  EXPECT_EQ(ExtractIcon(nullptr, ico.c_str(), 1), nullptr);
}

TEST_F(ExtractIconTest, PngImagesOfOtherSizesAreScaledTo32) {
  // One flat colour, so scaling 48 to 32 leaves the centre pixel at exactly 10,20,30.
  std::string ico = file("big.ico", fixtures::icoFile({{48, fixtures::pngIcon(48, {10, 20, 30})}}));
  HICON icon = ExtractIcon(nullptr, ico.c_str(), 0);
  ASSERT_NE(gdi::iconData(icon), nullptr);
  EXPECT_EQ(gdi::iconData(icon)->image.size(), QSize(32, 32));
  EXPECT_EQ(pixel(icon, 16, 16), QColor(10, 20, 30));
  gdi::destroyIcon(icon);
}

struct Program {
  const char* name;
  // A plain function pointer: neFile fits as it is, while peFile, which has a further parameter,
  // is wrapped in lambdas without captures.
  std::string (*build)(const std::vector<fixtures::Resource>&);
  friend void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }
};

class ProgramIcons : public ExtractIconTest, public testing::WithParamInterface<Program> {};

TEST_P(ProgramIcons, GroupIconsInResourceOrderWithTheir32x32Image) {
  std::string exe = file(std::string(GetParam().name) + ".EXE", GetParam().build(fixtures::twoGroupIcons()));
  EXPECT_EQ(count(exe), 2);
  expectIcon(ExtractIcon(nullptr, exe.c_str(), 0), QColor(0, 255, 0), QColor(0, 128, 0));
  expectIcon(ExtractIcon(nullptr, exe.c_str(), 1), QColor(0, 0, 255), QColor(0, 0, 255));
  EXPECT_EQ(ExtractIcon(nullptr, exe.c_str(), 2), nullptr);
}

TEST_P(ProgramIcons, AProgramWithoutIconsHasNone) {
  std::string exe = file(std::string(GetParam().name) + "0.DLL", GetParam().build({}));
  EXPECT_EQ(count(exe), 0);
  EXPECT_EQ(ExtractIcon(nullptr, exe.c_str(), 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ProgramIcons,
    testing::Values(
        Program{"NE", fixtures::neFile},
        // Large enough to be mapped rather than read whole.
        Program{"NELarge",
                [](const std::vector<fixtures::Resource>& r) {
                  return fixtures::neFile(r) + std::string(100000, '\0');
                }},
        Program{"PE32", [](const std::vector<fixtures::Resource>& r) { return fixtures::peFile(r); }},
        Program{"PE64", [](const std::vector<fixtures::Resource>& r) { return fixtures::peFile(r, true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtractIconTest, OtherFilesGiveOneAndMissingFilesNothing) {
  // The MZ mark is enough to count as a program, so the answer is null and not the 1 of the two
  // files below.
  std::string dos = file("MZONLY.EXE", "MZ" + std::string(100, '\0'));  // a DOS program
  EXPECT_EQ(ExtractIcon(nullptr, dos.c_str(), 0), nullptr);
  std::string text = file("README.TXT", "just text\r\n");
  EXPECT_EQ(raw(ExtractIcon(nullptr, text.c_str(), 0)), 1u);
  // The count stays 0 although index 0 gave 1: that 1 tells the kind of file and is no icon.
  EXPECT_EQ(count(text), 0);
  std::string noExec = file("tool.sh", "#!/bin/sh\n");  // a script without the execute bit
  EXPECT_EQ(raw(ExtractIcon(nullptr, noExec.c_str(), 0)), 1u);
  const std::string missing = *host::toDosPath(dir_ + "/missing.ico");
  EXPECT_EQ(ExtractIcon(nullptr, missing.c_str(), 0), nullptr);
  EXPECT_EQ(count(missing), 0);
}

TEST_F(ExtractIconTest, AHostProgramShowsTheIconOfItsDesktopEntry) {
  std::string data = testsupport::makeTempDir("xdg-data");
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  std::string script = file("marker-tool", "#!/bin/sh\nexit 0\n", true);
  std::string picture = testsupport::writeFile(data + "/marker.png", fixtures::pngIcon(32, {200, 100, 50}));
  // The entry is tied to the script by the path in Exec, here quoted and followed by %f; Icon
  // gives the picture's path, so no icon theme has to supply it.
  testsupport::writeFile(data + "/applications/marker.desktop",
                         "[Desktop Entry]\nType=Application\nName=Marker\nExec=\"" +
                             *host::toHostPath(script) + "\" %f\nIcon=" + picture + "\n");
  EXPECT_EQ(count(script), 1);
  HICON icon = ExtractIcon(nullptr, script.c_str(), 0);
  EXPECT_EQ(pixel(icon, 16, 16), QColor(200, 100, 50));
  gdi::destroyIcon(icon);
  EXPECT_EQ(ExtractIcon(nullptr, script.c_str(), 1), nullptr);

  // Without an entry: the generic program icon, whatever the theme offers.
  std::string other = file("other-tool", "#!/bin/sh\nexit 0\n", true);
  icon = ExtractIcon(nullptr, other.c_str(), 0);
  ASSERT_NE(gdi::iconData(icon), nullptr);
  EXPECT_EQ(gdi::iconData(icon)->image.size(), QSize(32, 32));
  EXPECT_NE(pixel(icon, 16, 16), QColor(200, 100, 50));
  gdi::destroyIcon(icon);
}

}  // namespace
