// USER ending the session; part of user/user.h, which includes it.
#pragma once

#include "kernel/types.h"

// Ending the session.
inline constexpr DWORD EW_RESTARTWINDOWS = 0x42;
inline constexpr DWORD EW_REBOOTSYSTEM = 0x43;
// Asks every other task whether the session may end: FALSE when one refuses or gives no answer in
// time, and the program goes on. Otherwise every task ends, then the window manager the session
// started and the calling program, and this call does not return; first EW_RESTARTWINDOWS
// starts the shell of SYSTEM.INI [boot] shell=, EW_REBOOTSYSTEM runs the command of [boot]
// reboot= (none by default).
BOOL ExitWindows(DWORD dwReturnCode, UINT wReserved);
