// WM_WININICHANGE from the session bus (session.cpp).
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

namespace user {

// Starts listening; later calls find it listening already.
void listenForWinIniChanges();

}  // namespace user
