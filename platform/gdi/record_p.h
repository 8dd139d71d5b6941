// A record of what drawing calls put on a DC, kept while a recording is set: icons, texts and
// filled rectangles in device coordinates. The accessibility bridge builds its model of a
// window's contents from a full paint recorded this way, as screen readers of the old
// platform did from the display driver's calls.
// Private to the gdi module: its own sources and tests include this, and so do those named below.
// Also included by: platform/user.
#pragma once

#include <QColor>
#include <QRect>
#include <string>
#include <vector>

namespace gdi {

struct DrawnThing {
  enum class Kind { icon, text, fill };
  Kind kind;
  QRect rect;        // device coordinates of the DC
  std::string text;  // ANSI, for text
  QColor color;      // the text colour, or the fill's
};

// While set (non-null), drawing DCs append what they draw to record; one per thread.
void setPaintRecord(std::vector<DrawnThing>* record);
// Appends to the current record, if any.
void recordDrawn(DrawnThing thing);

}  // namespace gdi
