// The windows' side of Qt's accessibility bridge (AT-SPI on Linux): a window that paints icons
// with titles below them, as the folder view does, is a list of those items; dialog controls
// are named by the static text before them.
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include "user/window_p.h"

namespace user {

// Installs the bridge's factory for the layer's windows; once per process.
void installAccessibility();
// Once a window is built: an interface Qt made for it while its QWidget part was constructed
// (before the layer's data existed) is dropped, so the next query reaches the layer's factory.
void accessibleCreated(Window* w);
// After a window painted: a changed current item is announced as a focus change.
void accessiblePainted(Window* w);
// Gives each control of a dialog that follows a static text the text's name (without its '&').
void nameControlsByLabels(HWND dialog);

}  // namespace user
