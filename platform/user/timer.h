// USER timers; part of user/user.h, which includes it.
#pragma once

#include "kernel/types.h"
#include "user/window.h"

// Timers: WM_TIMER is queued when the queue holds nothing else, at most one per timer.
// Returns the ID (nIDEvent for a window timer, a new ID when hwnd is NULL); 0 on failure.
// Setting an existing timer again restarts it with the new period.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hwnd, UINT_PTR idEvent);
