// Painting inside the user module: the invalid area and WM_PAINT (paint.cpp).
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include <QRegion>

#include "kernel/types.h"

class QPaintEvent;

namespace user {

class Window;

void paintWindow(Window* w, QPaintEvent* e);
void invalidateClient(Window* w, const QRegion& region, bool erase);
HBRUSH classBrush(const Window* w);

}  // namespace user
