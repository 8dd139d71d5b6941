// The text of a window, through WM_SETTEXT and WM_GETTEXT.
#include <algorithm>
#include <cstring>

#include "user/text_p.h"
#include "user/user.h"

namespace user {

// The count cch includes the terminating NUL: "hello" with cch 4 stores "hel" and returns 3. A
// zero cch leaves first, since cch - 1 would wrap to a huge length.
LRESULT copyText(const std::string& text, WPARAM cch, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  if (!out || cch == 0) return 0;
  std::size_t n = std::min<std::size_t>(text.size(), cch - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

}  // namespace user

void SetWindowText(HWND hwnd, LPCSTR lpsz) {
  SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpsz));
}

int GetWindowText(HWND hwnd, LPSTR lpsz, int cchMax) {
  if (!lpsz || cchMax <= 0) return 0;
  // Ends the buffer up front, so the caller reads an empty string when the message's handler
  // writes nothing.
  lpsz[0] = 0;
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(cchMax), reinterpret_cast<LPARAM>(lpsz)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }
