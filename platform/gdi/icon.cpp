// Icon handles: each one is an IconData on the heap.
#include "gdi/icon_p.h"

namespace gdi {

HICON makeIcon(QImage image, QPoint hotSpot) {
  QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return reinterpret_cast<HICON>(new IconData{std::move(image), hotSpot, std::move(premultiplied)});
}

const IconData* iconData(HICON icon) {
  if (!icon || icon == reinterpret_cast<HICON>(1)) return nullptr;
  return reinterpret_cast<const IconData*>(icon);
}

void destroyIcon(HICON icon) { delete iconData(icon); }

}  // namespace gdi
