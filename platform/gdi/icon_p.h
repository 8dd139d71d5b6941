// Icons and cursors behind HICON and HCURSOR: a Qt image and a hot spot. Shared by user (LoadIcon,
// DrawIcon, DestroyIcon, cursors), shell (ExtractIcon) and gdi (drawing).
// Private to the gdi module: its own sources and tests include this, and so do those named below.
// Also included by: platform/user, platform/shell, tests/platform/user, tests/platform/shell.
// Also included by: tests/pelmora, bench.
#pragma once

#include <QImage>
#include <QPoint>

#include "kernel/types.h"

namespace gdi {

struct IconData {
  QImage image;
  QPoint hotSpot;
  // The image as the raster painter blends it without converting it at every draw.
  QImage premultiplied;
  // A larger image of the same icon (twice the size) where the file has one, drawn in place of
  // the scaled image on screens of a device pixel ratio of 2 and more; null otherwise.
  QImage large;
};

// A new icon handle owning the image; released with destroyIcon (DestroyIcon).
HICON makeIcon(QImage image, QPoint hotSpot = {}, QImage large = {});
// The icon behind a handle; nullptr for NULL and for the value 1 that ExtractIcon returns for a
// file that is not a program, library or icon file.
const IconData* iconData(HICON icon);
void destroyIcon(HICON icon);

}  // namespace gdi
