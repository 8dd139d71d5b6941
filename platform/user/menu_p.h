// A top-level window's menu bar (menu.cpp).
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include "kernel/types.h"

namespace user {

class Window;

void attachMenuBar(Window* w, HMENU menu);
void destroyMenuBar(Window* w);

}  // namespace user
