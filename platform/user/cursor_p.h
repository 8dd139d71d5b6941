// Cursors inside the user module (cursor.cpp).
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

namespace user {

class Window;

// Applies the class cursor while the pointer is over a window.
void defaultSetCursor(Window* w);

}  // namespace user
