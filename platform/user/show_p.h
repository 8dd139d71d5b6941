// Owned top-level windows kept above their owner and activated in its place (window_show.cpp).
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

namespace user {

class Window;

// Raises the visible top-level windows owned by a top-level window above it.
void raiseOwnedWindows(Window* owner);
// A click on a window disabled behind a modal dialog activates the dialog instead (the newest
// enabled window it owns, through its disabled owned windows); false when it owns none.
bool activateOwnedPopup(Window* owner);

}  // namespace user
