// USER cursors and icons; part of user/user.h, which includes it.
#pragma once

#include "kernel/types.h"
#include "user/window.h"

// Cursors and icons. Resource cursors and icons come from the tables registered for the instance
// (user/resource.h); a NULL instance gives the system's.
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
