// System colours the layer keeps (metrics.cpp) and the screen (window_geometry.cpp).
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include <QColor>
#include <QRect>

#include "kernel/types.h"

namespace user {

// A brush of the colour that the layer keeps.
HBRUSH sysColorBrush(int index);
void forgetSysColors();
QColor sysQColor(int index);
// The primary screen's geometry.
QRect screenRect();

}  // namespace user
