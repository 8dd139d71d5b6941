// USER windows: handles, window procedures, classes, creation, showing, relations, text, window longs,
// hooks and geometry; part of user/user.h, which includes it.
#pragma once

#include "kernel/types.h"
#include "user/winstyles.h"

// NOTE: window handles are 16-bit values, as on the classic system, so the messages below pack
// them into one word of a parameter exactly as the classic messages do (WM_COMMAND, WM_CTLCOLOR,
// WM_HSCROLL, WM_ACTIVATE...). HWND_OF turns such a word back into a handle.
inline HWND HWND_OF(WORD w) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(w)); }
inline WORD WORD_OF(HWND hwnd) { return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(hwnd)); }

using LONG_PTR = std::intptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using ATOM = WORD;

using WNDPROC = LRESULT (*)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// NOTE: returns INT_PTR rather than the 16-bit BOOL, so a WM_CTLCOLOR handler can answer a brush.
using DLGPROC = INT_PTR (*)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
using TIMERPROC = void (*)(HWND hwnd, UINT msg, UINT_PTR idTimer, DWORD dwTime);
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

// Resource names: a string, or a 16-bit ordinal made with MAKEINTRESOURCE. The string "#n" names
// ordinal n.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  // A brush, or a system colour index + 1 (COLOR_WINDOW + 1) as the classic call allows.
  HBRUSH hbrBackground = nullptr;
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
};
using LPWNDCLASS = WNDCLASS*;

// Class names compare case-insensitively. The predefined classes are "BUTTON", "EDIT", "STATIC",
// "LISTBOX", "COMBOBOX" and the dialog class "#32770"; registering one of those names fails.
ATOM RegisterClass(const WNDCLASS* lpwc);
BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hinst);
BOOL GetClassInfo(HINSTANCE hinst, LPCSTR lpszClassName, LPWNDCLASS lpwc);
int GetClassName(HWND hwnd, LPSTR lpszClassName, int cchClassName);

struct CREATESTRUCT {
  LPVOID lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  LPCSTR lpszName = nullptr;
  LPCSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Messages during creation, in order: the WH_CBT hook's HCBT_CREATEWND, WM_NCCREATE (FALSE
// fails the creation), WM_CREATE (-1 fails it), WM_SIZE, WM_MOVE; with WS_VISIBLE
// then the messages of ShowWindow. A failed creation destroys the window (WM_DESTROY,
// WM_NCDESTROY) and returns NULL. For a child, hMenu is its control ID; a top-level window with
// a parent is owned by it (kept above it, destroyed with it). CW_USEDEFAULT in x or cx gives a
// default position or size on the screen.
HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, LPVOID lpvParam);
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, LPVOID lpvParam);
// Hides the window, sends WM_DESTROY to it and then to its children and owned windows, then
// WM_NCDESTROY (children first), and frees the handle.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// Sends WM_SHOWWINDOW when the visibility changes, then WM_SIZE and WM_MOVE when the size or state
// changes. Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int nCmdShow);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
// Sends WM_ENABLE when the state changes; returns whether the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL fEnable);
BOOL IsWindowEnabled(HWND hwnd);

HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwndChild, HWND hwndNewParent);
BOOL IsChild(HWND hwndParent, HWND hwnd);
HWND GetDesktopWindow();
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND hwnd, UINT fuRel);
HWND GetTopWindow(HWND hwnd);
HWND GetDlgItem(HWND hwndDlg, int idControl);
int GetDlgCtrlID(HWND hwnd);
using WNDENUMPROC = BOOL (*)(HWND hwnd, LPARAM lParam);
BOOL EnumChildWindows(HWND hwndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);

// Sends WM_SETTEXT / WM_GETTEXT. The default handling keeps the text of the window (its caption
// for top-level windows, the text of a control).
void SetWindowText(HWND hwnd, LPCSTR lpsz);
int GetWindowText(HWND hwnd, LPSTR lpsz, int cchMax);
int GetWindowTextLength(HWND hwnd);

inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWL_HINSTANCE = -6;
inline constexpr int GWL_HWNDPARENT = -8;
inline constexpr int GWL_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_USERDATA = -21;
// Dialog windows: the result of the last message, the dialog procedure, and a word for the program.
inline constexpr int DWL_MSGRESULT = 0;
inline constexpr int DWL_DLGPROC = 4;
inline constexpr int DWL_USER = 8;
// Non-negative offsets address the class's cbWndExtra bytes in steps of one pointer-sized slot.
// GWL_WNDPROC and DWL_DLGPROC need the pointer-sized calls.
LONG_PTR GetWindowLongPtr(HWND hwnd, int nIndex);
LONG_PTR SetWindowLongPtr(HWND hwnd, int nIndex, LONG_PTR dwNewLong);
LONG GetWindowLong(HWND hwnd, int nIndex);
LONG SetWindowLong(HWND hwnd, int nIndex, LONG dwNewLong);
LRESULT CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Window creation hook (WH_CBT): HCBT_CREATEWND comes before the first message of every new
// window, with the handle as wParam and a CBT_CREATEWND as lParam; a non-zero result cancels the
// creation. HCBT_DESTROYWND comes before a window is destroyed.
inline constexpr int WH_CBT = 5;
inline constexpr int HCBT_CREATEWND = 3;
inline constexpr int HCBT_DESTROYWND = 4;
struct CBT_CREATEWND {
  CREATESTRUCT* lpcs = nullptr;
  HWND hwndInsertAfter = nullptr;
};
struct HHOOK_tag;
using HHOOK = HHOOK_tag*;
HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hinst, HTASK htask);
BOOL UnhookWindowsHookEx(HHOOK hhook);
LRESULT CallNextHookEx(HHOOK hhook, int nCode, WPARAM wParam, LPARAM lParam);

// Geometry. Client coordinates start at the top-left corner of the client area (below the menu
// bar, inside the scroll bars); window rectangles are in screen coordinates and include the frame
// the window system draws, when it reports one.
BOOL GetClientRect(HWND hwnd, LPRECT lprc);
BOOL GetWindowRect(HWND hwnd, LPRECT lprc);
// Coordinates of a child are client coordinates of its parent, of a top-level window screen ones.
BOOL MoveWindow(HWND hwnd, int nLeft, int nTop, int nWidth, int nHeight, BOOL fRepaint);
inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_DRAWFRAME = SWP_FRAMECHANGED;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOCOPYBITS = 0x0100;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT fuFlags);
BOOL BringWindowToTop(HWND hwnd);

// The 16-bit layout: 22 bytes.
struct WINDOWPLACEMENT {
  WORD length = 0;
  WORD flags = 0;
  WORD showCmd = 0;
  struct {
    SHORT x = 0;
    SHORT y = 0;
  } ptMinPosition, ptMaxPosition;
  struct {
    SHORT left = 0;
    SHORT top = 0;
    SHORT right = 0;
    SHORT bottom = 0;
  } rcNormalPosition;
};
inline constexpr UINT WPF_SETMINPOSITION = 0x0001;
inline constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;
// showCmd is SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED; rcNormalPosition is the
// restored rectangle in screen coordinates, also while minimised or maximised. FALSE unless
// length is the size of the structure.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* lpwndpl);
// Applies showCmd through ShowWindow and makes rcNormalPosition the restored rectangle.
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* lpwndpl);

void ScreenToClient(HWND hwnd, LPPOINT lppt);
void ClientToScreen(HWND hwnd, LPPOINT lppt);
// From the client coordinates of one window to another's; NULL means the screen.
void MapWindowPoints(HWND hwndFrom, HWND hwndTo, LPPOINT lppt, UINT cPoints);
// The deepest visible, enabled window of this program under a screen point; NULL over anything
// else (another program's window, the desktop).
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND hwndParent, POINT pt);
