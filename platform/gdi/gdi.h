// GDI: device contexts, fonts, brushes, text, rectangles and device-independent bitmaps, drawn
// with QPainter. DrawIcon and the rectangle helpers (classically USER's) are declared here too.
#pragma once

#include "kernel/types.h"

// Rectangles and points. Right and bottom edges lie outside the rectangle.
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL PtInRect(const RECT* lprc, POINT pt);
void SetRect(LPRECT lprc, int nLeft, int nTop, int nRight, int nBottom);
void SetRectEmpty(LPRECT lprc);
void CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
void OffsetRect(LPRECT lprc, int x, int y);
void InflateRect(LPRECT lprc, int xAmt, int yAmt);
BOOL IsRectEmpty(const RECT* lprc);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int SYSTEM_FIXED_FONT = 16;

// NULL for an unknown index. Stock objects are never freed; DeleteObject on one does nothing.
HGDIOBJ GetStockObject(int fnObject);
// Selects a font, brush or pen and returns the one of that kind it replaces; NULL on failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
// A DC keeps its own copy of what is selected, so deleting a selected object cannot break it.
BOOL DeleteObject(HGDIOBJ hgdiobj);
// Fonts only: copies the LOGFONT (up to cbBuffer bytes); the byte count, 0 on failure.
int GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject);

// Brushes.
HBRUSH CreateSolidBrush(COLORREF crColor);

// Fonts. The 16-bit layout: 50 bytes.
inline constexpr int LF_FACESIZE = 32;
struct LOGFONT {
  SHORT lfHeight = 0;
  SHORT lfWidth = 0;
  SHORT lfEscapement = 0;
  SHORT lfOrientation = 0;
  SHORT lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};
using LPLOGFONT = LOGFONT*;

inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_THIN = 100;
inline constexpr int FW_EXTRALIGHT = 200;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_MEDIUM = 500;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_EXTRABOLD = 800;
inline constexpr int FW_HEAVY = 900;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
inline constexpr BYTE OEM_CHARSET = 255;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
inline constexpr BYTE FF_SCRIPT = 0x40;
inline constexpr BYTE FF_DECORATIVE = 0x50;

// A negative height is the character height in pixels, a positive one the cell height (character
// plus internal leading), 0 a default. Face names go through fontconfig: "MS Sans Serif", "Helv"
// and "System" become the sans face, "Arial" and "Times New Roman" their metric-compatible faces.
// Width, escapement, orientation, precision and quality are kept but do not change the face.
HFONT CreateFontIndirect(const LOGFONT* lplf);
HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight, BYTE fbItalic,
                 BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision,
                 BYTE fbClipPrecision, BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace);

struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmFirstChar = 0;
  BYTE tmLastChar = 0;
  BYTE tmDefaultChar = 0;
  BYTE tmBreakChar = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
  int tmOverhang = 0;
  int tmDigitizedAspectX = 0;
  int tmDigitizedAspectY = 0;
};
using LPTEXTMETRIC = TEXTMETRIC*;

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
// Width in the low word, height in the high word.
DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpszString, int cbString, SIZE* lpSize);

// Colours and modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
int SetBkMode(HDC hdc, int fnBkMode);
int GetBkMode(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF clrref);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF clrref);
COLORREF GetTextColor(HDC hdc);
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
// Images are always drawn colour on colour; the mode is only remembered.
int SetStretchBltMode(HDC hdc, int fnStretchMode);
int GetStretchBltMode(HDC hdc);

// Mapping: MM_TEXT only (one logical unit is one pixel); device = logical - window origin +
// viewport origin.
inline constexpr int MM_TEXT = 1;
int SetMapMode(HDC hdc, int fnMapMode);
int GetMapMode(HDC hdc);
BOOL SetViewportOrgEx(HDC hdc, int nX, int nY, LPPOINT lpPoint);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lpPoint);
BOOL OffsetViewportOrgEx(HDC hdc, int nX, int nY, LPPOINT lpPoint);
BOOL SetWindowOrgEx(HDC hdc, int nX, int nY, LPPOINT lpPoint);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT lpPoint);
BOOL DPtoLP(HDC hdc, LPPOINT lppt, int cPoints);
BOOL LPtoDP(HDC hdc, LPPOINT lppt, int cPoints);

inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
// The smallest rectangle around the area that can be drawn, in logical coordinates.
int GetClipBox(HDC hdc, LPRECT lprc);

inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(HDC hdc, int iCapability);

// Text. Strings are Windows-1252; a count of -1 means up to the terminating NUL.
BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString);

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_TABSTOP = 0x0080;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_EXTERNALLEADING = 0x0200;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// Lines end at CR, LF or CR LF (unless DT_SINGLELINE); DT_WORDBREAK breaks them at blanks to fit
// the rectangle's width, never inside a word. Without DT_NOPREFIX "&x" underlines x and "&&" is
// one ampersand. DT_CALCRECT draws nothing: right becomes left plus the widest line (so a word
// wider than the rectangle widens it) and bottom becomes top plus the lines' height. DT_VCENTER
// and DT_BOTTOM apply to DT_SINGLELINE. Returns the height of the text, 0 on failure.
int DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT uFormat);

// Filling and framing with brushes; Rectangle uses the selected pen and brush.
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
int FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
void InvertRect(HDC hdc, const RECT* lprc);
// The dotted frame of a focused item, drawn by inverting, so a second call removes it.
void DrawFocusRect(HDC hdc, const RECT* lprc);

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
// PATCOPY (the selected brush), PATINVERT, DSTINVERT, BLACKNESS and WHITENESS.
BOOL PatBlt(HDC hdc, int nLeft, int nTop, int nWidth, int nHeight, DWORD fdwRop);

// Draws an icon at its own size with its top-left corner at (x, y).
BOOL DrawIcon(HDC hdc, int x, int y, HICON hicon);

// Device-independent bitmaps.
struct BITMAPINFOHEADER {
  DWORD biSize = 0;
  LONG biWidth = 0;
  LONG biHeight = 0;
  WORD biPlanes = 0;
  WORD biBitCount = 0;
  DWORD biCompression = 0;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};
struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
struct BITMAPCOREHEADER {
  DWORD bcSize = 0;
  WORD bcWidth = 0;
  WORD bcHeight = 0;
  WORD bcPlanes = 0;
  WORD bcBitCount = 0;
};
struct RGBTRIPLE {
  BYTE rgbtBlue = 0;
  BYTE rgbtGreen = 0;
  BYTE rgbtRed = 0;
};
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
  WORD bfType = 0;
  DWORD bfSize = 0;
  WORD bfReserved1 = 0;
  WORD bfReserved2 = 0;
  DWORD bfOffBits = 0;
};
#pragma pack(pop)
using LPBITMAPINFO = BITMAPINFO*;
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

// Draws scan lines uStartScan .. uStartScan + cScanLines - 1 of a DIB (rows counted from the
// bottom for a bottom-up DIB), of which the part (XSrc, YSrc, cx, cy) is drawn at (XDest, YDest);
// XSrc, YSrc is the lower-left corner of that part for a bottom-up DIB. lpbmi is a
// BITMAPINFOHEADER or BITMAPCOREHEADER with its colour table; DIB_RGB_COLORS only. As in the
// classic call, lpvBits must hold the scan lines the header describes (biSizeImage bytes when run-
// length encoded). Pixels a run-length encoding skips are left as they were. Returns the number
// of scan lines given, 0 on failure.
int SetDIBitsToDevice(HDC hdc, int XDest, int YDest, UINT cx, UINT cy, int XSrc, int YSrc, UINT uStartScan,
                      UINT cScanLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT fuColorUse);
// Stretches the part (XSrc, YSrc, nSrcWidth, nSrcHeight) of a whole DIB onto the destination
// rectangle; SRCCOPY only. Returns the number of scan lines, 0 on failure.
int StretchDIBits(HDC hdc, int XDest, int YDest, int nDestWidth, int nDestHeight, int XSrc, int YSrc,
                  int nSrcWidth, int nSrcHeight, const void* lpvBits, const BITMAPINFO* lpbmi,
                  UINT fuColorUse, DWORD dwRop);
