// The default processing of messages (DefWindowProc) and CallWindowProc.
#include "gdi/gdi.h"
#include "host/text_p.h"
#include "user/cursor_p.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/metrics_p.h"
#include "user/paint_p.h"
#include "user/text_p.h"
#include "user/window_p.h"

namespace user {
namespace {

// A null text is stored as an empty string. The text is always kept in w->text, where WM_GETTEXT
// reads it; the Qt title follows only for a window that is not a child.
void setText(Window* w, LPCSTR text) {
  w->text = text ? text : "";
  if (!w->isChild()) w->setWindowTitle(host::fromAnsi(w->text));
}

// Returns 0 without touching the DC when the class has no brush, so the sender knows the
// background was not erased. Otherwise only the clip box is filled, which limits the work to the
// part being drawn.
LRESULT eraseBackground(Window* w, HDC hdc) {
  HBRUSH brush = classBrush(w);
  if (!brush) return 0;
  RECT r;
  GetClipBox(hdc, &r);
  FillRect(hdc, &r, brush);
  return 1;
}

// The text background and the returned brush use the same system colour, so the text does not
// stand on a patch of another colour. A scroll bar gets just a brush, and its DC is left as it
// was.
LRESULT defaultCtlColor(HDC hdc, UINT kind) {
  if (kind == CTLCOLOR_SCROLLBAR) return reinterpret_cast<LRESULT>(sysColorBrush(COLOR_SCROLLBAR));
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  return reinterpret_cast<LRESULT>(sysColorBrush(COLOR_WINDOW));
}

LRESULT sysCommand(HWND hwnd, WPARAM cmd) {
  // The low four bits are not part of the command and are masked off: 0xF063 becomes 0xF060, which
  // is SC_CLOSE.
  switch (cmd & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      break;
    case SC_MINIMIZE:
      ShowWindow(hwnd, SW_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      ShowWindow(hwnd, SW_SHOWMAXIMIZED);
      break;
    case SC_RESTORE:
      ShowWindow(hwnd, SW_RESTORE);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT setCursorMessage(Window* w, WPARAM wParam, LPARAM lParam) {
  if (w->isChild()) {
    if (HWND parent = GetParent(w->hwnd); parent && SendMessage(parent, WM_SETCURSOR, wParam, lParam))
      return TRUE;
  }
  defaultSetCursor(w);
  return TRUE;
}

LRESULT defWindowProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = w->hwnd;
  switch (msg) {
    case WM_NCCREATE:
      setText(w, reinterpret_cast<CREATESTRUCT*>(lParam)->lpszName);
      return TRUE;
    case WM_SETTEXT:
      setText(w, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_GETTEXT:
      return copyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
      // Nothing is drawn, but the pair is still needed: it marks the window as painted, and
      // without it WM_PAINT would be asked for again.
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return eraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLOR:
      // The high word of lParam tells the kind of control, the low word the window, as eraseDialog
      // in dialog.cpp packs them.
      return defaultCtlColor(reinterpret_cast<HDC>(wParam), HIWORD(static_cast<DWORD>(lParam)));
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      return sysCommand(hwnd, wParam);
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4) {
        // Alt+F4 in a child closes the top-level window around it. The command is posted, not
        // sent, so this key message is finished before WM_CLOSE can destroy the window.
        Window* top = w;
        while (top && top->isChild()) top = windowFor(top->parentWidget());
        if (top) PostMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SETCURSOR:
      return setCursorMessage(w, wParam, lParam);
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(w->font);
    case WM_ACTIVATE:
      // A window being activated, not minimized, takes the focus unless it is already inside it
      // (the frame hands it on to its view): a re-enabled owner gets it back after a dialog. Qt
      // has made it the active window already, so the focus moves without asking again.
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(static_cast<DWORD>(lParam)) == 0 && w->isActiveWindow()) {
        HWND focus = GetFocus();
        if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) w->setFocus(Qt::ActiveWindowFocusReason);
      }
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    default:
      return 0;
  }
}

}  // namespace
}  // namespace user

LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  user::Window* w = user::windowOf(hwnd);
  if (!w) return 0;
  return user::guarded<LRESULT>(0, [&] { return user::defWindowProc(w, uMsg, wParam, lParam); });
}

LRESULT CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Only the procedure is checked here; hwnd is passed on as it is.
  if (!wndprcPrev) return 0;
  return user::guarded<LRESULT>(0, [&] { return wndprcPrev(hwnd, uMsg, wParam, lParam); });
}
