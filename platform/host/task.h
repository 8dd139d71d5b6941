// The program as a task of the session: its name on the session bus, what it answers when the
// session is about to end, and the calls that end the session.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

inline constexpr const char* kTaskNamePrefix = "org.pelmora.Task.";
inline constexpr const char* kTaskPath = "/org/pelmora/Task";
inline constexpr const char* kTaskInterface = "org.pelmora.Task";

// Makes this program a task: owns org.pelmora.Task.p<pid> on the session bus and serves
// QueryEndSession() -> b and EndSession(b) on /org/pelmora/Task. Programs and the framework call
// it once at start-up; calling it again does nothing. False when there is no bus. Either way the
// termination signals end the program from then on (endOnTerminationSignals).
bool registerTask();
// SIGTERM and SIGHUP end the program from its event loop as the end of the session does
// (endProgram), with nothing asked first; a program whose loop does not run within 20 s ends by
// SIGALRM. registerTask calls it; calling it again does nothing.
void endOnTerminationSignals();
// Leaves the bus name (the object stays, unreachable by name).
void unregisterTask();
// This program's task name, registered or not.
std::string taskName();

// What the program answers, run on its own thread while its event loop runs. queryEndSession
// returns true to let the session end (default: true). endSession receives the outcome; when it
// is true the program ends right after the handler returns (default: nothing more to do).
void setTaskHandlers(std::function<bool()> queryEndSession, std::function<void(bool ending)> endSession);

// The task names on the bus, this program's included, sorted; nothing when there is no bus.
std::optional<std::vector<std::string>> taskNames();
// Whether the display already has a shell of its own: a window manager on X11 (other than the one
// the session started, see host/windowmanager.h), a Wayland compositor, or a desktop named by
// XDG_CURRENT_DESKTOP.
bool displayHasShell();

// Asks a task whether the session may end; nothing when it gives no answer within timeoutMs,
// true when it has left the bus in the meantime.
std::optional<bool> queryEndSession(const std::string& task, int timeoutMs);
// Tells the tasks the outcome. When the session ends, waits up to timeoutMs for them to leave the
// bus, so a shell started afterwards finds them gone.
void endSession(const std::vector<std::string>& tasks, bool ending, int timeoutMs);

// How long ExitWindows waits for each task's answer (30 s unless changed).
int endSessionTimeout();
void setEndSessionTimeout(int ms);

// Ends this program as the session ends: its endSession(true) handler, the window manager it
// started for the session, then the process ender.
void endProgram();
// What ends the process (default: flush the standard streams and _exit(0)). Tests put in an
// ender that only records the call.
void setProcessEnder(std::function<void()> ender);

}  // namespace host
