// Basic types, handles and geometry shared by every module of the layer and by the programs.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
// BOOL is a plain int: any nonzero value passes a condition, but only 1 equals TRUE.
inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
// Message parameters are wide enough for the handles and pointers some messages carry.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPBYTE = BYTE*;
using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

// Each handle is a pointer to its own struct that is never defined here, so passing an HDC where
// an HWND is expected does not compile. Aliases such as HCURSOR share one type with their original
// and cannot be told apart by overloads.
#define PELMORA_HANDLE(name) \
  struct name##_tag;         \
  using name = name##_tag*
PELMORA_HANDLE(HWND);
PELMORA_HANDLE(HINSTANCE);
PELMORA_HANDLE(HICON);
PELMORA_HANDLE(HDC);
PELMORA_HANDLE(HFONT);
PELMORA_HANDLE(HBRUSH);
PELMORA_HANDLE(HPEN);
PELMORA_HANDLE(HBITMAP);
PELMORA_HANDLE(HMENU);
PELMORA_HANDLE(HACCEL);
PELMORA_HANDLE(HGLOBAL);
PELMORA_HANDLE(HKEY);
PELMORA_HANDLE(HDROP);
PELMORA_HANDLE(HTASK);
#undef PELMORA_HANDLE
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;
using COLORREF = DWORD;

struct POINT {
  int x = 0;
  int y = 0;
};
struct SIZE {
  int cx = 0;
  int cy = 0;
};
// Holds four edges, not a width and height; the default is an empty rectangle at the origin.
struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
using LPRECT = RECT*;
using LPPOINT = POINT*;

// A wider argument such as a WPARAM is first cut to its low 32 bits by the conversion to DWORD.
inline constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
inline constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// The high word is widened before the shift, which keeps the arithmetic unsigned. MAKELONG(0x1234,
// 0xABCD) gives 0xABCD1234.
inline constexpr DWORD MAKELONG(WORD low, WORD high) { return DWORD(low) | (DWORD(high) << 16); }
inline constexpr BYTE LOBYTE(WORD v) { return static_cast<BYTE>(v & 0xFF); }
inline constexpr BYTE HIBYTE(WORD v) { return static_cast<BYTE>(v >> 8); }
// Red sits in the lowest byte: RGB(1, 2, 3) is 0x030201, with the top byte zero.
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16);
}
inline constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
