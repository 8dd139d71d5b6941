// USER painting: invalid areas and the paint cycle; part of user/user.h, which includes it.
#pragma once

#include "kernel/types.h"
#include "user/window.h"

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
