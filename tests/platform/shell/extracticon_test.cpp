// ExtractIcon on real files: an .ICO, NE and PE programs with icon resources, programs without
// icons, other files, and host programs with and without a desktop entry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "gdi/icon_p.h"
#include "host/environment.h"
#include "shell/exeicons_p.h"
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
        // Larger than the first read, so that the resources are read as they are reached.
        Program{"NELarge",
                [](const std::vector<fixtures::Resource>& r) {
                  return fixtures::neFile(r) + std::string(100000, '\0');
                }},
        Program{"PE32", [](const std::vector<fixtures::Resource>& r) { return fixtures::peFile(r); }},
        Program{"PE64", [](const std::vector<fixtures::Resource>& r) { return fixtures::peFile(r, true); }},
        Program{"PELarge",
                [](const std::vector<fixtures::Resource>& r) {
                  auto all = r;
                  all.push_back({10, 1, std::string(300000, 'x')});  // between the images and the groups
                  return fixtures::peFile(all);
                }}),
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

namespace {

// A resource section put together by hand: directories of (name, target) entries, data entries
// and blobs, each at the offset it is given, for the shapes a linker never writes.
class Section {
 public:
  std::uint32_t directory(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries) {
    const auto at = static_cast<std::uint32_t>(bytes_.size());
    bytes_.resize(bytes_.size() + 16 + 8 * entries.size(), '\0');
    put16(at + 14, static_cast<std::uint16_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) set(at, i, entries[i].first, entries[i].second);
    return at;
  }
  void set(std::uint32_t dir, std::size_t i, std::uint32_t name, std::uint32_t target) {
    put32(dir + 16 + 8 * i, name);
    put32(dir + 20 + 8 * i, target);
  }
  std::uint32_t data(const std::string& blob) {
    const auto at = static_cast<std::uint32_t>(bytes_.size());
    bytes_.resize(bytes_.size() + 16, '\0');
    put32(at, fixtures::kResourceRva + static_cast<std::uint32_t>(bytes_.size()));
    put32(at + 4, static_cast<std::uint32_t>(blob.size()));
    bytes_ += blob;
    bytes_.resize((bytes_.size() + 3) & ~std::size_t(3), '\0');
    return at;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void put16(std::size_t at, std::uint16_t v) { std::memcpy(&bytes_[at], &v, 2); }
  void put32(std::size_t at, std::uint32_t v) { std::memcpy(&bytes_[at], &v, 4); }
  std::string bytes_;
};

constexpr std::uint32_t kSub = 0x80000000u;
constexpr std::uint32_t kLoops = 60000;  // at the squared or cubed cost of a walk that follows them

// One green 32x32 group icon (group 10, image 1) and, per shape, entries that lead back into the
// tree or name images that are not there.
struct CraftedShape {
  const char* name;
  std::function<std::string()> section;
};

std::string greenIcon() { return fixtures::dibIcon(32, {0, 255, 0}, {0, 128, 0}); }

const CraftedShape kShapes[] = {
    {"TypesLeadingBackToTheRoot",
     [] {
       Section s;
       std::vector<std::pair<std::uint32_t, std::uint32_t>> types(2 + kLoops,
                                                                  {fixtures::RT_GROUP_ICON, kSub});
       const std::uint32_t root = s.directory(types);
       const std::uint32_t icons = s.directory({{1, 0}}), groups = s.directory({{10, 0}});
       s.set(root, 0, fixtures::RT_ICON, kSub | icons);
       s.set(root, 1, fixtures::RT_GROUP_ICON, kSub | groups);
       const std::uint32_t iconLang = s.directory({{0x409, 0}}), groupLang = s.directory({{0x409, 0}});
       s.set(icons, 0, 1, kSub | iconLang);
       s.set(groups, 0, 10, kSub | groupLang);
       s.set(iconLang, 0, 0x409, s.data(greenIcon()));
       s.set(groupLang, 0, 0x409, s.data(fixtures::iconGroup({{32, greenIcon()}}, {1})));
       return s.bytes();
     }},
    {"NamesLeadingBackToTheirType",
     [] {
       Section s;
       const std::uint32_t root = s.directory({{fixtures::RT_ICON, 0}, {fixtures::RT_GROUP_ICON, 0}});
       const std::uint32_t icons = s.directory({{1, 0}});
       std::vector<std::pair<std::uint32_t, std::uint32_t>> names(1 + kLoops, {11, 0});
       const std::uint32_t groups = s.directory(names);
       for (std::size_t i = 1; i < names.size(); ++i) s.set(groups, i, 11, kSub | groups);
       s.set(root, 0, fixtures::RT_ICON, kSub | icons);
       s.set(root, 1, fixtures::RT_GROUP_ICON, kSub | groups);
       s.set(icons, 0, 1, s.data(greenIcon()));
       s.set(groups, 0, 10, s.data(fixtures::iconGroup({{32, greenIcon()}}, {1})));
       return s.bytes();
     }},
    {"AGroupNamingImagesThatAreNotThere",
     [] {
       // The group prefers kLoops images no resource holds over the one that is there, among
       // kLoops images of other ids.
       Section s;
       const std::uint32_t root = s.directory({{fixtures::RT_ICON, 0}, {fixtures::RT_GROUP_ICON, 0}});
       std::vector<std::pair<std::uint32_t, std::uint32_t>> names(1 + kLoops);
       const std::uint32_t icons = s.directory(names);
       const std::uint32_t groups = s.directory({{10, 0}});
       std::vector<fixtures::IconImage> entries(kLoops, {32, greenIcon()});
       std::vector<std::uint16_t> ids(kLoops, 65535);
       entries.push_back({16, greenIcon()});
       ids.push_back(1);
       s.set(root, 0, fixtures::RT_ICON, kSub | icons);
       s.set(root, 1, fixtures::RT_GROUP_ICON, kSub | groups);
       const std::uint32_t green = s.data(greenIcon()), other = s.data("not an image");
       s.set(icons, 0, 1, green);
       for (std::uint32_t i = 1; i <= kLoops; ++i) s.set(icons, i, 1000 + i, other);
       s.set(groups, 0, 10, s.data(fixtures::iconGroup(entries, ids)));
       return s.bytes();
     }},
};

class CraftedResources : public ExtractIconTest, public testing::WithParamInterface<CraftedShape> {};

// The fault: a walk that followed every entry hung the painting program and the stand-in.
TEST_P(CraftedResources, ResourceDirectoriesAreWalkedOnce) {
  const std::string exe = file("CRAFTED.EXE", fixtures::peFileWithSection(GetParam().section()));
  EXPECT_EQ(count(exe), 1);
  expectIcon(ExtractIcon(nullptr, exe.c_str(), 0), QColor(0, 255, 0), QColor(0, 128, 0));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CraftedResources, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// The fault: a mapped icon file that shrank under the reader was a bus error. Now what the file
// no longer holds reads as missing: the large images, which lay beyond the first bytes read.
TEST_F(ExtractIconTest, AnIconFileThatShrinksWhileItIsReadGivesNoIcon) {
  std::vector<fixtures::IconImage> images{{32, fixtures::dibIcon(32, {0, 255, 0}, {0, 128, 0})}};
  for (int i = 0; i < 6; ++i) images.push_back({1024, fixtures::dibIcon(1024, {255, 0, 0}, {0, 0, 0})});
  const std::string dos = file("BIG.ICO", fixtures::icoFile(images));
  const std::string host = *host::toHostPath(dos);
  shell::FileSource source(host);
  ASSERT_GT(source.size(), 1u << 20);  // far beyond the first read
  // Rewritten in place, as cp does: truncated, then a small file written.
  testsupport::writeFile(host, fixtures::icoFile({images[0]}));
  const shell::ExtractedIcon found = shell::extractIcon(source, 0);
  EXPECT_EQ(found.kind, shell::IconSourceKind::icon);
  EXPECT_EQ(found.image.pixelColor(8, 8), QColor(0, 255, 0)) << "read with the first bytes";
  // The 1024x1024 red images are gone with the old file; the large icon is the green one scaled.
  EXPECT_EQ(found.large.pixelColor(16, 16), QColor(0, 255, 0));
  // Read again, the new file has its icon.
  expectIcon(ExtractIcon(nullptr, dos.c_str(), 0), QColor(0, 255, 0), QColor(0, 128, 0));
}

}  // namespace
