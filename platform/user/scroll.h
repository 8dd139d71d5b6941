// USER scroll bars of windows and scrolling of their client areas; part of user/user.h, which includes
// it.
#pragma once

#include "kernel/types.h"
#include "user/window.h"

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
