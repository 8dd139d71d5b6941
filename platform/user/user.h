// USER: windows, messages, dialogs, menus, message boxes, icons, cursors, timers, text case and
// character classes.
#pragma once

#include "kernel/types.h"

// Case mapping over the whole Windows-1252 range (accented letters included, not only ASCII).
LPSTR AnsiUpper(LPSTR psz);
LPSTR AnsiLower(LPSTR psz);
UINT AnsiUpperBuff(LPSTR pch, UINT cch);
UINT AnsiLowerBuff(LPSTR pch, UINT cch);
char AnsiUpperChar(char ch);
char AnsiLowerChar(char ch);
// Character classes over the whole Windows-1252 range. Letters are those with a case partner
// and those without one (sharp s, micro sign, the ordinal indicators, f with hook); the spacing
// accents, signs and digits are not letters, and only 0-9 are digits.
BOOL IsCharAlpha(char ch);
BOOL IsCharAlphaNumeric(char ch);
BOOL IsCharUpper(char ch);
BOOL IsCharLower(char ch);

// Message boxes.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// A modal message box on the Qt desktop; the result is one of the ID values above, 0 when the box
// cannot be shown. A NULL title gives "Error". Escape and the close button give IDCANCEL when the
// box has a Cancel button and IDOK for MB_OK; boxes with neither (MB_YESNO, MB_ABORTRETRYIGNORE)
// can only be answered with their buttons.
int MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle);

// Virtual keys.
inline constexpr UINT VK_LBUTTON = 0x01;
inline constexpr UINT VK_RBUTTON = 0x02;
inline constexpr UINT VK_CANCEL = 0x03;
inline constexpr UINT VK_MBUTTON = 0x04;
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_CLEAR = 0x0C;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_PAUSE = 0x13;
inline constexpr UINT VK_CAPITAL = 0x14;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F2 = 0x71;
inline constexpr UINT VK_F3 = 0x72;
inline constexpr UINT VK_F4 = 0x73;
inline constexpr UINT VK_F5 = 0x74;
inline constexpr UINT VK_F6 = 0x75;
inline constexpr UINT VK_F7 = 0x76;
inline constexpr UINT VK_F8 = 0x77;
inline constexpr UINT VK_F9 = 0x78;
inline constexpr UINT VK_F10 = 0x79;
inline constexpr UINT VK_F11 = 0x7A;
inline constexpr UINT VK_F12 = 0x7B;

// Further virtual keys: letters and digits are their ASCII capitals and digits.
inline constexpr UINT VK_NUMPAD0 = 0x60;
inline constexpr UINT VK_MULTIPLY = 0x6A;
inline constexpr UINT VK_ADD = 0x6B;
inline constexpr UINT VK_SUBTRACT = 0x6D;
inline constexpr UINT VK_DECIMAL = 0x6E;
inline constexpr UINT VK_DIVIDE = 0x6F;
inline constexpr UINT VK_NUMLOCK = 0x90;
inline constexpr UINT VK_SCROLL = 0x91;

//
// Windows.
//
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

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
inline constexpr DWORD WS_CHILDWINDOW = WS_CHILD;

inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_CLASSDC = 0x0040;
inline constexpr UINT CS_PARENTDC = 0x0080;
inline constexpr UINT CS_NOCLOSE = 0x0200;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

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

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_MOUSEPRESENT = 19;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXICONSPACING = 38;
inline constexpr int SM_CYICONSPACING = 39;
// Screen sizes from the primary screen, the rest from the Qt style; the icon spacing from WIN.INI.
int GetSystemMetrics(int nIndex);

//
// Messages.
//
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_QUERYOPEN = 0x0013;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_ENDSESSION = 0x0016;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_CTLCOLOR = 0x0019;
inline constexpr UINT WM_WININICHANGE = 0x001A;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_DELETEITEM = 0x002D;
inline constexpr UINT WM_VKEYTOITEM = 0x002E;
inline constexpr UINT WM_CHARTOITEM = 0x002F;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_COMPAREITEM = 0x0039;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_DEADCHAR = 0x0103;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_KEYLAST = 0x0108;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_ENTERIDLE = 0x0121;
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSELAST = 0x0209;
inline constexpr UINT WM_PARENTNOTIFY = 0x0210;
inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr UINT WM_USER = 0x0400;

// Parameters of the messages, as the classic system packs them:
// WM_CREATE, WM_NCCREATE  lParam: CREATESTRUCT*
// WM_SIZE      wParam: SIZE_ kind; lParam: MAKELONG(client width, client height)
// WM_MOVE      lParam: MAKELONG(x, y) of the client area's corner (parent client or screen)
// WM_ACTIVATE  wParam: WA_ kind; lParam: MAKELONG(other window, minimised); the default
//              processing gives an activated window the focus unless one of its children has it
// WM_SETFOCUS  wParam: the window losing the focus; WM_KILLFOCUS wParam: the one gaining it
// WM_SHOWWINDOW wParam: shown; lParam: 0 (ShowWindow) or SW_PARENTCLOSING/SW_PARENTOPENING
// WM_ERASEBKGND wParam: HDC; a non-zero result means erased
// WM_CTLCOLOR  wParam: HDC; lParam: MAKELONG(control, CTLCOLOR_ kind); result: an HBRUSH
// WM_WININICHANGE lParam: LPCSTR section name (NULL: not known)
// WM_COMMAND   wParam: ID; lParam: MAKELONG(control, notification), 0 for a menu,
//              MAKELONG(0, 1) for an accelerator
// WM_SYSCOMMAND wParam: SC_ command
// WM_TIMER     wParam: timer ID; lParam: TIMERPROC or 0
// WM_HSCROLL, WM_VSCROLL wParam: SB_ code; lParam: MAKELONG(thumb position, scroll bar control)
// WM_INITMENUPOPUP wParam: HMENU; lParam: MAKELONG(index, system menu)
// WM_KEYDOWN.. wParam: virtual key; lParam: repeat count, scan code, bit 29 for Alt, bit 30
//              previous state, bit 31 for a release
// WM_CHAR      wParam: the ANSI character
// mouse        wParam: MK_ flags; lParam: MAKELONG(x, y) in client coordinates (signed words)
// WM_DRAWITEM  wParam: control ID; lParam: DRAWITEMSTRUCT*
// WM_MEASUREITEM wParam: control ID; lParam: MEASUREITEMSTRUCT*
// WM_SETFONT   wParam: HFONT; lParam: redraw
// WM_DROPFILES wParam: HDROP
// WM_INITDIALOG wParam: the control to get the focus; lParam: the creation parameter
// WM_QUERYENDSESSION result: TRUE when the session may end; WM_ENDSESSION wParam: ending
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;
inline constexpr UINT WA_INACTIVE = 0;
inline constexpr UINT WA_ACTIVE = 1;
inline constexpr UINT WA_CLICKACTIVE = 2;
inline constexpr UINT SW_PARENTCLOSING = 1;
inline constexpr UINT SW_PARENTOPENING = 3;
inline constexpr UINT MK_LBUTTON = 0x0001;
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;
inline constexpr UINT MK_MBUTTON = 0x0010;
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;
// WM_SETCURSOR lParam: MAKELONG(hit-test code, mouse message).
inline constexpr int HTCLIENT = 1;
inline constexpr UINT SC_SIZE = 0xF000;
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_NEXTWINDOW = 0xF040;
inline constexpr UINT SC_PREVWINDOW = 0xF050;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_KEYMENU = 0xF100;
inline constexpr UINT SC_RESTORE = 0xF120;
inline constexpr UINT SC_TASKLIST = 0xF130;

inline constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(MAKELONG(low, high)); }
inline constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<DWORD>(lp))); }
inline constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<DWORD>(lp))); }

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};
using LPMSG = MSG*;

// Calls the window procedure at once and returns its result; 0 for a handle that is no window.
LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Queues the message; a NULL window makes it a message of the program (MSG.hwnd NULL).
BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
// The program's one message queue. GetMessage waits for the next message, running the host's
// events meanwhile: posted messages first, then input, then WM_PAINT (painting happens inside the
// host's paint event, so WM_PAINT itself is never returned), then WM_TIMER. FALSE for WM_QUIT.
// A filter range of 0, 0 takes every message; hwnd NULL every window.
BOOL GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;
BOOL PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax, UINT fuRemove);
void WaitMessage();
// WM_KEYDOWN of a key that makes a character posts WM_CHAR (WM_SYSCHAR with Alt) to the front.
BOOL TranslateMessage(const MSG* lpmsg);
// Calls the window procedure of lpmsg->hwnd (a TIMERPROC for its WM_TIMER) and returns its result.
LRESULT DispatchMessage(const MSG* lpmsg);
DWORD GetMessagePos();
LONG GetMessageTime();
// The state of a key as of the last input message taken from the queue: the high bit while it is
// down, the low bit toggled with each press.
SHORT GetKeyState(int vkey);

//
// Painting.
//
struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[16] = {};
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// Adds a rectangle of the client area (NULL: all of it) to the invalid area; fErase asks for
// WM_ERASEBKGND before the next WM_PAINT. WM_PAINT comes once the queue holds nothing else.
void InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase);
void ValidateRect(HWND hwnd, const RECT* lprc);
// FALSE when nothing is invalid; the bounding rectangle of the invalid area in lprc.
BOOL GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL fErase);
// Sends WM_PAINT at once when something is invalid.
void UpdateWindow(HWND hwnd);
// Only inside WM_PAINT: the DC is clipped to the invalid area, WM_ERASEBKGND has been sent when
// erasing was asked (fErase tells whether it was left undone), and the area becomes valid.
// Outside WM_PAINT the DC measures and maps but draws nothing.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* lpps);
// A DC of the client area. Drawing needs the host's paint event, so outside WM_PAINT it measures
// and maps (fonts, DPtoLP, DrawText with DT_CALCRECT, GetClipBox) but draws nothing.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

//
// Scrolling.
//
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;
inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINELEFT = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_LINERIGHT = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGELEFT = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_PAGERIGHT = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_LEFT = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_RIGHT = 7;
inline constexpr UINT SB_ENDSCROLL = 8;

// The scroll bars of WS_HSCROLL / WS_VSCROLL windows. A range with nMin equal to nMax hides the
// bar (the client area grows); the thumb stays where the program puts it with SetScrollPos, and
// the bar's arrows, page areas and thumb send WM_HSCROLL / WM_VSCROLL.
void SetScrollRange(HWND hwnd, int fnBar, int nMin, int nMax, BOOL fRedraw);
void GetScrollRange(HWND hwnd, int fnBar, int* lpnMin, int* lpnMax);
int SetScrollPos(HWND hwnd, int fnBar, int nPos, BOOL fRedraw);
int GetScrollPos(HWND hwnd, int fnBar);
void ShowScrollBar(HWND hwnd, int fnBar, BOOL fShow);
inline constexpr UINT ESB_ENABLE_BOTH = 0x0000;
inline constexpr UINT ESB_DISABLE_BOTH = 0x0003;
BOOL EnableScrollBar(HWND hwnd, int fnSBFlags, UINT fuArrowFlags);
// Moves the client area's pixels (inside lprcClip when given) by dx, dy, moves the child windows
// with them when lprcScroll is NULL, and invalidates, with erasing, what is uncovered.
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip);

//
// Timers: WM_TIMER is queued when the queue holds nothing else, at most one per timer.
//
// Returns the ID (nIDEvent for a window timer, a new ID when hwnd is NULL); 0 on failure.
// Setting an existing timer again restarts it with the new period.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hwnd, UINT_PTR idEvent);

//
// Focus, capture, activation.
//
// Sends WM_KILLFOCUS to the window losing the focus and WM_SETFOCUS to the new one; returns the
// previous focus window. NULL takes the focus away from the program's windows.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
// Every mouse message goes to the capture window, wherever the pointer is, until ReleaseCapture.
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(LPPOINT lppt);

//
// Cursors and icons. Resource cursors and icons come from the tables registered for the instance
// (user/resource.h); a NULL instance gives the system's.
//
inline LPCSTR const IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCSTR const IDC_IBEAM = MAKEINTRESOURCE(32513);
inline LPCSTR const IDC_WAIT = MAKEINTRESOURCE(32514);
inline LPCSTR const IDC_CROSS = MAKEINTRESOURCE(32515);
inline LPCSTR const IDC_UPARROW = MAKEINTRESOURCE(32516);
inline LPCSTR const IDC_SIZE = MAKEINTRESOURCE(32640);
inline LPCSTR const IDC_ICON = MAKEINTRESOURCE(32641);
inline LPCSTR const IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline LPCSTR const IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline LPCSTR const IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline LPCSTR const IDC_SIZENS = MAKEINTRESOURCE(32645);
inline LPCSTR const IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline LPCSTR const IDI_HAND = MAKEINTRESOURCE(32513);
inline LPCSTR const IDI_QUESTION = MAKEINTRESOURCE(32514);
inline LPCSTR const IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline LPCSTR const IDI_ASTERISK = MAKEINTRESOURCE(32516);

// Cursors, system or from the program's resources, are shared: loading one again gives the same
// handle, and DestroyCursor leaves it alone. NULL when there is no such cursor.
HCURSOR LoadCursor(HINSTANCE hinst, LPCSTR lpszCursor);
BOOL DestroyCursor(HCURSOR hcur);
// Shows the cursor over the program's windows and returns the one it replaces (NULL at first).
HCURSOR SetCursor(HCURSOR hcur);
HCURSOR GetCursor();
// The same for icons; DestroyIcon frees an icon from ExtractIcon, never a loaded one.
HICON LoadIcon(HINSTANCE hinst, LPCSTR lpszIcon);
BOOL DestroyIcon(HICON hicon);

//
// System settings.
//
inline constexpr UINT SPI_ICONHORIZONTALSPACING = 13;
inline constexpr UINT SPI_ICONVERTICALSPACING = 24;
inline constexpr UINT SPI_GETICONTITLEWRAP = 25;
inline constexpr UINT SPI_GETICONTITLELOGFONT = 31;
// SPI_ICONHORIZONTALSPACING and SPI_ICONVERTICALSPACING store the spacing in pixels into the int
// lpvParam points to (WIN.INI [Desktop] IconSpacing, default 75, and IconVerticalSpacing, default
// 72) when lpvParam is not NULL, or set it to uParam pixels when it is; SPI_GETICONTITLELOGFONT
// fills the LOGFONT of the icon titles (IconTitleFaceName, default "MS Sans Serif", IconTitleSize
// in points, default 8) when uParam is its size; SPI_GETICONTITLEWRAP a BOOL (TRUE).
BOOL SystemParametersInfo(UINT uAction, UINT uParam, LPVOID lpvParam, UINT fuWinIni);

inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
// From WIN.INI [colors] ("Window=255 255 255"), else the classic default scheme. Re-read when
// WIN.INI changes (WM_WININICHANGE).
COLORREF GetSysColor(int nIndex);

inline constexpr UINT MB_NOFOCUS = 0x8000;
// The desktop bell, whatever the kind (MB_OK, MB_ICONEXCLAMATION..., or -1).
void MessageBeep(UINT uAlert);

// String resource uID of the instance, cut to cchBuffer - 1 characters; the length copied, 0
// when there is no such string.
int LoadString(HINSTANCE hinst, UINT uID, LPSTR lpszBuffer, int cchBuffer);

//
// Menus and accelerators.
//
inline constexpr UINT MF_INSERT = 0x0000;
inline constexpr UINT MF_CHANGE = 0x0080;
inline constexpr UINT MF_APPEND = 0x0100;
inline constexpr UINT MF_DELETE = 0x0200;
inline constexpr UINT MF_REMOVE = 0x1000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
// Last item of a level in a menu resource table.
inline constexpr UINT MF_END = 0x0080;
inline constexpr UINT MF_HELP = 0x4000;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT MF_MOUSESELECT = 0x8000;

HMENU LoadMenu(HINSTANCE hinst, LPCSTR lpszMenuName);
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Also destroys its popups.
BOOL DestroyMenu(HMENU hmenu);
// MF_POPUP items take the popup HMENU as idNewItem.
BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT_PTR idNewItem, LPCSTR lpszNewItem);
BOOL InsertMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT_PTR idNewItem, LPCSTR lpszNewItem);
BOOL ModifyMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT_PTR idNewItem, LPCSTR lpszNewItem);
// DeleteMenu destroys a popup of the item, RemoveMenu does not.
BOOL DeleteMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
BOOL RemoveMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
// The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED), -1 when there is no such item. By
// command, items of popups are found too.
BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck);
UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags);
int GetMenuString(HMENU hmenu, UINT idItem, LPSTR lpsz, int cbMax, UINT fuFlags);
HMENU GetSubMenu(HMENU hmenu, int nPos);
int GetMenuItemCount(HMENU hmenu);
// The command of the item at nPos; -1 (as UINT) for a popup or no item, 0 for a separator.
UINT GetMenuItemID(HMENU hmenu, int nPos);
HMENU GetMenu(HWND hwnd);
// Shows the menu bar; WM_INITMENU and then WM_INITMENUPOPUP reach the window before a popup
// opens, and a chosen item sends WM_COMMAND.
BOOL SetMenu(HWND hwnd, HMENU hmenu);
void DrawMenuBar(HWND hwnd);
HMENU GetSystemMenu(HWND hwnd, BOOL fRevert);
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
BOOL TrackPopupMenu(HMENU hmenu, UINT fuFlags, int x, int y, int nReserved, HWND hwnd, const RECT* lprc);

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
struct ACCEL {
  BYTE fVirt = 0;  // FVIRTKEY: key is a VK_ code, else an ANSI character (WM_CHAR)
  WORD key = 0;
  WORD cmd = 0;
};
HACCEL LoadAccelerators(HINSTANCE hinst, LPCSTR lpszTableName);
// For a key message matching an entry, sends WM_COMMAND (MAKELONG(0, 1) in lParam) to hwnd, after
// WM_INITMENU / WM_INITMENUPOPUP when the command is in its menu, unless the item is disabled;
// TRUE when the message was taken.
int TranslateAccelerator(HWND hwnd, HACCEL haccl, LPMSG lpmsg);

//
// Dialogs. Templates (user/resource.h) give sizes in dialog units of the dialog's font: a
// horizontal unit is a quarter of the font's average character width, a vertical one an eighth
// of its height.
//
inline constexpr DWORD DS_ABSALIGN = 0x01;
inline constexpr DWORD DS_SYSMODAL = 0x02;
inline constexpr DWORD DS_LOCALEDIT = 0x20;
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_NOIDLEMSG = 0x100;

inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

struct DLGTEMPLATE;

// The modal forms run a message loop of their own, with the owner disabled, until EndDialog; they
// return its result, -1 when the dialog cannot be made. WM_SETFONT, then WM_INITDIALOG (TRUE:
// focus to the first tab stop) reach the dialog procedure before the dialog is shown.
int DialogBox(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc);
int DialogBoxParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit);
int DialogBoxIndirectParam(HINSTANCE hinst, const DLGTEMPLATE* lpTemplate, HWND hwndOwner, DLGPROC dlgprc,
                           LPARAM lParamInit);
// Modeless: the program's loop must pass messages through IsDialogMessage.
HWND CreateDialog(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc);
HWND CreateDialogParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc,
                       LPARAM lParamInit);
HWND CreateDialogIndirectParam(HINSTANCE hinst, const DLGTEMPLATE* lpTemplate, HWND hwndOwner, DLGPROC dlgprc,
                               LPARAM lParamInit);
// Ends a modal dialog with the result once its procedure returns (the dialog is hidden, then
// destroyed by DialogBox); a modeless one is only hidden.
BOOL EndDialog(HWND hwndDlg, int nResult);
// The window procedure of the dialog class: asks the dialog procedure first, then does the
// default processing (Escape and the Close command send IDCANCEL, ...).
LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The keyboard interface of a dialog: Tab and Shift+Tab move among WS_TABSTOP controls, arrows
// within a group, a mnemonic (the letter after '&' in a control's text, or in the static text in
// front of it, with or without Alt) moves to the control or presses the button, Enter presses the
// default button (IDOK when there is none), Escape sends IDCANCEL. TRUE when the message was for
// the dialog (it has then been processed).
BOOL IsDialogMessage(HWND hwndDlg, LPMSG lpmsg);
void MapDialogRect(HWND hwndDlg, LPRECT lprc);
// Base units of the system font: width in the low word, height in the high word.
DWORD GetDialogBaseUnits();
HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtl, BOOL fPrevious);
HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtl, BOOL fPrevious);

LRESULT SendDlgItemMessage(HWND hwndDlg, int idDlgItem, UINT uMsg, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND hwndDlg, int idControl, LPCSTR lpsz);
int GetDlgItemText(HWND hwndDlg, int idControl, LPSTR lpsz, int cbMax);
void SetDlgItemInt(HWND hwndDlg, int idControl, UINT uValue, BOOL fSigned);
UINT GetDlgItemInt(HWND hwndDlg, int idControl, BOOL* lpfTranslated, BOOL fSigned);
void CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hwndDlg, int idButton);
void CheckRadioButton(HWND hwndDlg, int idFirstButton, int idLastButton, int idCheckButton);

inline constexpr int DLGC_WANTARROWS = 0x0001;
inline constexpr int DLGC_WANTTAB = 0x0002;
inline constexpr int DLGC_WANTALLKEYS = 0x0004;
inline constexpr int DLGC_WANTMESSAGE = 0x0004;
inline constexpr int DLGC_HASSETSEL = 0x0008;
inline constexpr int DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr int DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr int DLGC_RADIOBUTTON = 0x0040;
inline constexpr int DLGC_WANTCHARS = 0x0080;
inline constexpr int DLGC_STATIC = 0x0100;
inline constexpr int DLGC_BUTTON = 0x2000;

//
// Controls.
//
// Buttons ("BUTTON").
inline constexpr DWORD BS_PUSHBUTTON = 0x00;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
inline constexpr DWORD BS_CHECKBOX = 0x02;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x03;
inline constexpr DWORD BS_RADIOBUTTON = 0x04;
inline constexpr DWORD BS_3STATE = 0x05;
inline constexpr DWORD BS_AUTO3STATE = 0x06;
inline constexpr DWORD BS_GROUPBOX = 0x07;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
inline constexpr DWORD BS_OWNERDRAW = 0x0B;
inline constexpr DWORD BS_LEFTTEXT = 0x20;
inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;
inline constexpr UINT BM_GETSTATE = WM_USER + 2;
inline constexpr UINT BM_SETSTATE = WM_USER + 3;
inline constexpr UINT BM_SETSTYLE = WM_USER + 4;
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT BN_DOUBLECLICKED = 5;
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;
inline constexpr UINT BST_INDETERMINATE = 2;

// Statics ("STATIC").
inline constexpr DWORD SS_LEFT = 0x00;
inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_RIGHT = 0x02;
inline constexpr DWORD SS_ICON = 0x03;
inline constexpr DWORD SS_BLACKRECT = 0x04;
inline constexpr DWORD SS_GRAYRECT = 0x05;
inline constexpr DWORD SS_WHITERECT = 0x06;
inline constexpr DWORD SS_BLACKFRAME = 0x07;
inline constexpr DWORD SS_GRAYFRAME = 0x08;
inline constexpr DWORD SS_WHITEFRAME = 0x09;
inline constexpr DWORD SS_SIMPLE = 0x0B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
inline constexpr DWORD SS_NOPREFIX = 0x80;
// STM_SETICON: wParam the icon (shown at its own size); returns the previous one.
inline constexpr UINT STM_SETICON = WM_USER + 0;
inline constexpr UINT STM_GETICON = WM_USER + 1;

// Edits ("EDIT").
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_OEMCONVERT = 0x0400;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
// EM_GETSEL: MAKELONG(start, end); EM_SETSEL lParam: MAKELONG(start, end), end -1 for the end of
// the text and start -1 for no selection; EM_LIMITTEXT wParam: the most characters (0: the
// classic maximum).
inline constexpr UINT EM_GETSEL = WM_USER + 0;
inline constexpr UINT EM_SETSEL = WM_USER + 1;
inline constexpr UINT EM_GETRECT = WM_USER + 2;
inline constexpr UINT EM_LINESCROLL = WM_USER + 6;
inline constexpr UINT EM_GETMODIFY = WM_USER + 8;
inline constexpr UINT EM_SETMODIFY = WM_USER + 9;
inline constexpr UINT EM_GETLINECOUNT = WM_USER + 10;
inline constexpr UINT EM_LINEINDEX = WM_USER + 11;
inline constexpr UINT EM_LINELENGTH = WM_USER + 17;
inline constexpr UINT EM_REPLACESEL = WM_USER + 18;
inline constexpr UINT EM_GETLINE = WM_USER + 20;
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;
inline constexpr UINT EM_CANUNDO = WM_USER + 22;
inline constexpr UINT EM_UNDO = WM_USER + 23;
inline constexpr UINT EM_SETREADONLY = WM_USER + 31;
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT EN_MAXTEXT = 0x0501;

// List boxes ("LISTBOX").
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOREDRAW = 0x0004;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
inline constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
inline constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;
// Owner-drawn list boxes without LBS_HASSTRINGS keep the lParam of LB_ADDSTRING and
// LB_INSERTSTRING as the item data instead of a string. LB_GETSELITEMS fills up to wParam 16-bit
// indexes (SHORT) at lParam and returns how many. Item data is pointer-sized.
inline constexpr UINT LB_ADDSTRING = WM_USER + 1;
inline constexpr UINT LB_INSERTSTRING = WM_USER + 2;
inline constexpr UINT LB_DELETESTRING = WM_USER + 3;
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
inline constexpr UINT LB_SETSEL = WM_USER + 6;
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;
inline constexpr UINT LB_GETSEL = WM_USER + 8;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_SELECTSTRING = WM_USER + 13;
inline constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
inline constexpr UINT LB_FINDSTRING = WM_USER + 16;
inline constexpr UINT LB_GETSELCOUNT = WM_USER + 17;
inline constexpr UINT LB_GETSELITEMS = WM_USER + 18;
inline constexpr UINT LB_SETCOLUMNWIDTH = WM_USER + 22;
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
inline constexpr UINT LB_GETITEMRECT = WM_USER + 25;
inline constexpr UINT LB_GETITEMDATA = WM_USER + 26;
inline constexpr UINT LB_SETITEMDATA = WM_USER + 27;
inline constexpr UINT LB_SETCARETINDEX = WM_USER + 31;
inline constexpr UINT LB_GETCARETINDEX = WM_USER + 32;
inline constexpr UINT LB_SETITEMHEIGHT = WM_USER + 33;
inline constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
inline constexpr UINT LB_FINDSTRINGEXACT = WM_USER + 35;
inline constexpr int LB_OKAY = 0;
inline constexpr int LB_ERR = -1;
inline constexpr int LB_ERRSPACE = -2;
inline constexpr UINT LBN_ERRSPACE = static_cast<UINT>(-2);
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr UINT LBN_SELCANCEL = 3;
inline constexpr UINT LBN_SETFOCUS = 4;
inline constexpr UINT LBN_KILLFOCUS = 5;

// Combo boxes ("COMBOBOX").
inline constexpr DWORD CBS_SIMPLE = 0x0001;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_OEMCONVERT = 0x0080;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
inline constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;
inline constexpr UINT CB_GETEDITSEL = WM_USER + 0;
inline constexpr UINT CB_LIMITTEXT = WM_USER + 1;
inline constexpr UINT CB_SETEDITSEL = WM_USER + 2;
inline constexpr UINT CB_ADDSTRING = WM_USER + 3;
inline constexpr UINT CB_DELETESTRING = WM_USER + 4;
inline constexpr UINT CB_GETCOUNT = WM_USER + 6;
inline constexpr UINT CB_GETCURSEL = WM_USER + 7;
inline constexpr UINT CB_GETLBTEXT = WM_USER + 8;
inline constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
inline constexpr UINT CB_INSERTSTRING = WM_USER + 10;
inline constexpr UINT CB_RESETCONTENT = WM_USER + 11;
inline constexpr UINT CB_FINDSTRING = WM_USER + 12;
inline constexpr UINT CB_SELECTSTRING = WM_USER + 13;
inline constexpr UINT CB_SETCURSEL = WM_USER + 14;
inline constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
inline constexpr UINT CB_GETITEMDATA = WM_USER + 16;
inline constexpr UINT CB_SETITEMDATA = WM_USER + 17;
inline constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
inline constexpr UINT CB_FINDSTRINGEXACT = WM_USER + 24;
inline constexpr int CB_OKAY = 0;
inline constexpr int CB_ERR = -1;
inline constexpr int CB_ERRSPACE = -2;
inline constexpr UINT CBN_ERRSPACE = static_cast<UINT>(-1);
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_DBLCLK = 2;
inline constexpr UINT CBN_SETFOCUS = 3;
inline constexpr UINT CBN_KILLFOCUS = 4;
inline constexpr UINT CBN_EDITCHANGE = 5;
inline constexpr UINT CBN_EDITUPDATE = 6;
inline constexpr UINT CBN_DROPDOWN = 7;
inline constexpr UINT CBN_CLOSEUP = 8;
inline constexpr UINT CBN_SELENDOK = 9;
inline constexpr UINT CBN_SELENDCANCEL = 10;

// Owner drawing.
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;  // -1 (as UINT) for an empty list box that has the focus
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = nullptr;
  HDC hDC = nullptr;
  RECT rcItem;
  DWORD_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
// Sent once per list box (LBS_OWNERDRAWFIXED) before the first item is drawn, and at its
// creation; itemHeight starts as the height of the list box's font.
struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  DWORD_PTR itemData = 0;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// Ending the session.
inline constexpr DWORD EW_RESTARTWINDOWS = 0x42;
inline constexpr DWORD EW_REBOOTSYSTEM = 0x43;
// Asks every other task whether the session may end: FALSE when one refuses or gives no answer in
// time, and the program goes on. Otherwise every task ends, then the calling program, and this
// call does not return; first EW_RESTARTWINDOWS starts the shell of SYSTEM.INI [boot] shell=,
// EW_REBOOTSYSTEM runs the command of [boot] reboot= (none by default).
BOOL ExitWindows(DWORD dwReturnCode, UINT wReserved);
