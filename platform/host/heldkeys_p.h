// Keys held down across a change of window: the repeats of a key pressed in one window do not act
// in another.
// Private to the host module: its own sources and tests include this; nothing else does.
#pragma once

namespace host {

// Installs the filter on the application object; once per application.
void filterHeldKeys();

}  // namespace host
