// USER: windows, messages, dialogs, menus, message boxes, icons, cursors, timers, text case and
// character classes. The module's one public header: each area's functions and constants sit in
// the header named for it, included here.
#pragma once

#include "user/ansi.h"
#include "user/controls.h"
#include "user/cursor.h"
#include "user/dialog.h"
#include "user/exitwindows.h"
#include "user/focus.h"
#include "user/menu.h"
#include "user/message.h"
#include "user/metrics.h"
#include "user/msgbox.h"
#include "user/paint.h"
#include "user/scroll.h"
#include "user/settings.h"
#include "user/timer.h"
#include "user/vkeys.h"
#include "user/window.h"
#include "user/winstyles.h"
