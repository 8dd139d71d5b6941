// The text of a window, through WM_SETTEXT and WM_GETTEXT.

#include "user/user.h"

void SetWindowText(HWND hwnd, LPCSTR lpsz) {
  SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpsz));
}

int GetWindowText(HWND hwnd, LPSTR lpsz, int cchMax) {
  if (!lpsz || cchMax <= 0) return 0;
  // Ends the buffer before sending, so the caller reads an empty string if the window procedure
  // writes nothing; the check above guarantees room for this byte.
  lpsz[0] = 0;
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(cchMax), reinterpret_cast<LPARAM>(lpsz)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }
