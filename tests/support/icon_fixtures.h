// Files with icons, built byte by byte: icon images (4-bit DIBs with masks, PNGs), .ICO files,
// and NE and PE programs with icon resources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct Rgb {
  std::uint8_t r, g, b;
};

// A size x size 4-bit icon image: the upper half of the rows `top`, the lower half `bottom`, and
// the 4x4 pixels at the top left cut out by the AND mask.
std::string dibIcon(int size, Rgb top, Rgb bottom);
// A size x size PNG of one colour.
std::string pngIcon(int size, Rgb colour);

struct IconImage {
  int size;
  std::string bytes;
};
// An .ICO file holding the images.
std::string icoFile(const std::vector<IconImage>& images);
// An RT_GROUP_ICON resource naming the images' RT_ICON ids.
std::string iconGroup(const std::vector<IconImage>& images, const std::vector<std::uint16_t>& ids);

inline constexpr std::uint16_t RT_ICON = 3;
inline constexpr std::uint16_t RT_GROUP_ICON = 14;
struct Resource {
  std::uint16_t type;
  std::uint16_t id;
  std::string data;
};
// A 16-bit program with the resources, in that order.
std::string neFile(const std::vector<Resource>& resources);
// A 32-bit (or, with pe32plus, 64-bit) program with the resources in one .rsrc section.
std::string peFile(const std::vector<Resource>& resources, bool pe32plus = false);
// A 32-bit (or 64-bit) program whose .rsrc section, at this RVA, holds the given bytes.
inline constexpr std::uint32_t kResourceRva = 0x1000;
std::string peFileWithSection(std::string rsrc, bool pe32plus = false);

// Program files with two group icons: the first has a 16x16 red and a 32x32 green image, the
// second a 32x32 blue one. Icon ids 1, 2, 3; group ids 10, 11.
std::vector<Resource> twoGroupIcons();

}  // namespace fixtures
