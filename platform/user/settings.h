// USER system settings, colours, the bell and string resources; part of user/user.h, which includes
// it.
#pragma once

#include "kernel/types.h"
#include "user/window.h"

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
