// Icons and cursors behind HICON and HCURSOR: a Qt image and a hot spot. Shared by user (LoadIcon,
// DrawIcon, DestroyIcon, cursors), shell (ExtractIcon) and gdi (drawing).
// Private to the layer: its modules, peers and tests include this; programs never do.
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
};

// A new icon handle owning the image; released with destroyIcon (DestroyIcon).
HICON makeIcon(QImage image, QPoint hotSpot = {});
// The icon behind a handle; nullptr for NULL and for the value 1 that ExtractIcon returns for a
// file that is not a program, library or icon file.
const IconData* iconData(HICON icon);
void destroyIcon(HICON icon);

}  // namespace gdi
