// The icons held in a file's bytes: an .ICO file, or the icon resources of an NE (16-bit) or PE
// (32/64-bit) program or library. Every offset is checked against the bytes at hand, so any
// bytes are safe to give.
// Private to the shell module: its own sources and tests include this; nothing else does.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>
#include <vector>

namespace shell {

enum class IconSourceKind {
  other,  // no icon file, program or library
  icon,   // .ICO file
  dos,    // an MZ program without a Windows header: a program without icons
  ne,
  pe,
};

// The icon resources of a program or library, in resource order.
struct ExeIcons {
  IconSourceKind kind = IconSourceKind::other;
  std::vector<std::span<const std::uint8_t>> groups;  // RT_GROUP_ICON resources
  struct Image {
    std::uint16_t id;
    std::span<const std::uint8_t> bytes;
  };
  std::vector<Image> images;  // RT_ICON resources with integer ids
};
ExeIcons readExeIcons(std::span<const std::uint8_t> file);

// What ExtractIcon finds in the bytes for one index.
struct ExtractedIcon {
  IconSourceKind kind = IconSourceKind::other;
  int count = 0;  // icons in the file
  QImage image;   // the icon at the index asked for, 32x32; null when there is none (or index < 0)
};
ExtractedIcon extractIconFromBytes(std::span<const std::uint8_t> file, int index);

}  // namespace shell
