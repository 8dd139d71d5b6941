// ExitWindows: the end of the session, agreed by every task on the session bus.
#include <algorithm>

#include "host/guarded.h"
#include "host/task.h"
#include "host/windowmanager.h"
#include "kernel/kernel.h"
#include "user/user.h"
#include "user/user_p.h"

namespace {

constexpr UINT kShowNormal = 5;

// Runs the command SYSTEM.INI names under [boot] for the key, if any.
void runBootCommand(LPCSTR key) {
  char command[260];
  if (GetPrivateProfileString("boot", key, "", command, sizeof command, "SYSTEM.INI") > 0) {
    WinExec(command, kShowNormal);
  }
}

}  // namespace

BOOL ExitWindows(DWORD dwReturnCode, UINT) {
  return host::guarded(user::lcUser, FALSE, [&]() -> BOOL {
    std::vector<std::string> others = host::taskNames().value_or(std::vector<std::string>());
    others.erase(std::remove(others.begin(), others.end(), host::taskName()), others.end());
    const int timeout = host::endSessionTimeout();
    // Tasks are asked one at a time, as each may ask its user first; the first refusal ends the
    // round and the tasks that had agreed learn that the session goes on.
    std::vector<std::string> agreed;
    for (const std::string& task : others) {
      if (host::queryEndSession(task, timeout).value_or(false) != true) {
        host::endSession(agreed, false, timeout);
        return FALSE;
      }
      agreed.push_back(task);
    }
    host::endSession(others, true, timeout);
    // Off the bus, and the window manager gone, before a new shell starts, so the shell finds
    // itself alone on a bare display.
    host::unregisterTask();
    host::stopSessionWindowManager();
    const WORD code = LOWORD(dwReturnCode);
    if (code == EW_RESTARTWINDOWS) runBootCommand("shell");
    if (code == EW_REBOOTSYSTEM) runBootCommand("reboot");
    host::endProgram();
    return TRUE;
  });
}
