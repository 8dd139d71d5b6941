// Focus inside the user module (window_focus.cpp): Qt's focus changes become WM_SETFOCUS and
// WM_KILLFOCUS.
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include "kernel/types.h"

namespace user {

class Window;

void focusArrived(Window* w);
void focusLeft(Window* w);
// Takes the focus from a window about to be destroyed, or from one of its children.
void takeFocusFrom(Window* w);
// Forgets a destroyed window wherever the focus state names it.
void forgetFocus(HWND hwnd);

}  // namespace user
