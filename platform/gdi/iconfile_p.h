// Icon and cursor files (.ICO, .CUR) and the icon directories of program resources: parsing the
// directory, choosing the image of the wanted size and decoding it (a DIB with its colour and
// mask parts, or a PNG). Every size and offset is checked against the bytes at hand. Used by
// ExtractIcon and by LoadIcon and LoadCursor.
// Private to the gdi module: its own sources and tests include this, and so do those named below.
// Also included by: platform/shell, fuzz/extracticon_fuzz.cpp.
#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "gdi/icon_p.h"

namespace gdi {

enum class IconKind { icon = 1, cursor = 2 };

struct IconDirEntry {
  int width = 0;  // pixels; 0 in the directory means 256
  int height = 0;
  int bitCount = 0;  // colour depth the directory states (derived from the colour count when 0)
  QPoint hotSpot;    // cursors only
  std::uint32_t bytes = 0;
  std::uint32_t offset = 0;  // files: where the image lies in the file
  std::uint16_t id = 0;      // resource groups: the RT_ICON (RT_CURSOR) resource holding the image
};

struct IconDir {
  IconKind kind = IconKind::icon;
  std::vector<IconDirEntry> entries;
};

// The directory of an .ICO or .CUR file; entries whose image lies outside the file are left out.
// Nothing when the bytes are no icon or cursor file.
std::optional<IconDir> parseIconFileDir(std::span<const std::uint8_t> file);
// The same from the file's first bytes (at least its directory), the images checked against the
// file's size, for a reader that fetches the images on their own.
std::optional<IconDir> parseIconFileDir(std::span<const std::uint8_t> head, std::uint64_t fileSize);
// The directory of an RT_GROUP_ICON resource (6-byte header, 14-byte entries naming RT_ICON ids).
std::optional<IconDir> parseIconGroup(std::span<const std::uint8_t> resource);

// The entries in order of preference for drawing at size x size: that exact size with the most
// colours first, then the nearest sizes (larger before smaller).
std::vector<std::size_t> iconPreference(const IconDir& dir, int size);

// One icon image (a DIB whose header counts colour and mask rows together, or a PNG) as
// ARGB32, transparent where the mask or alpha says so. A null image when malformed.
QImage decodeIconImage(std::span<const std::uint8_t> image);
// The image scaled to size x size when it has another size.
QImage fitIcon(QImage image, int size);

// The icon or cursor of an .ICO or .CUR file at size x size (the hot spot scaled with it).
std::optional<IconData> loadIconFile(std::span<const std::uint8_t> file, int size = 32);
// The same from a directory, fetching each image's bytes as it is tried (nothing when they
// cannot be read).
std::optional<IconData> loadIconFile(
    const IconDir& dir, int size,
    const std::function<std::optional<std::span<const std::uint8_t>>(const IconDirEntry&)>& image);

}  // namespace gdi
