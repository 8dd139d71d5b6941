// The hooks that programs install, as the user module calls them (window_hooks.cpp).
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include "kernel/types.h"

namespace user {

// Calls the WH_CBT hooks, newest first, until one answers non-zero.
LRESULT callCbt(int code, WPARAM wParam, LPARAM lParam);

}  // namespace user
