// Timers as the message queue takes them (timer.cpp).
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include "user/user.h"

namespace user {

void killWindowTimers(HWND hwnd);
bool takeTimerMessage(HWND filter, MSG* msg, bool remove);

}  // namespace user
