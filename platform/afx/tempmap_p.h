// Wrappers the framework makes for handles it does not own (FromHandle of windows, DCs, menus
// and GDI objects). Each handle has at most one wrapper; all are deleted when the program is idle,
// so callers never keep them. Also the map of windows to the CWnd objects attached to them.
// Private to the afx module: its own sources and tests include this; nothing else does.
#pragma once

#include "kernel/types.h"

class CWnd;
class CDC;
class CMenu;
class CGdiObject;
class CFont;
class CBrush;

namespace afx {

CWnd* tempWnd(HWND hWnd);
CDC* tempDC(HDC hDC);
CMenu* tempMenu(HMENU hMenu);
CGdiObject* tempGdiObject(HGDIOBJ hObject);
CFont* tempFont(HFONT hFont);
CBrush* tempBrush(HBRUSH hBrush);
// Deletes every temporary wrapper (their handles stay as they are).
void deleteTempMaps();

// Windows attached to CWnd objects.
CWnd* permanentWnd(HWND hWnd);
void setPermanentWnd(HWND hWnd, CWnd* pWnd);
void removePermanentWnd(HWND hWnd);

}  // namespace afx
