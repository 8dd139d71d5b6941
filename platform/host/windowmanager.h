// The window manager of a bare X session: the old platform drew every window's caption, frame
// and system menu itself, so where the display has no window manager the shell's program starts
// one for the whole session, and ends it with the session.
#pragma once

#include <string>

namespace host {

// Starts the session's window manager, a host program with its arguments (split at blanks,
// double quotes group), once the event loop next runs. It starts only when this program's windows
// go to an X11 display that has no window manager then, and only once per program; an empty
// command starts none. The window manager ends when this program does, at the latest.
void startSessionWindowManager(const std::string& commandLine);
// Ends the window manager that startSessionWindowManager started: SIGTERM, then SIGKILL when it
// has not gone within two seconds. Does nothing when none runs.
void stopSessionWindowManager();
// Whether the X11 display of DISPLAY has a window manager other than the one a program of the
// session started there.
bool x11HasForeignWindowManager();

}  // namespace host
