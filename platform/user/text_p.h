// The text a window hands back through WM_GETTEXT and its kin (window_text.cpp).
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include <string>

#include "kernel/types.h"

namespace user {

// Copies as much of `text` as fits into the caller's buffer of `cch` characters, always ending
// it with a NUL; the characters copied, 0 for no buffer.
LRESULT copyText(const std::string& text, WPARAM cch, LPARAM buffer);

}  // namespace user
