// KERNEL: profile files, module file names, the Windows and system directories, global memory,
// WinExec and tasks.
#pragma once

#include "kernel/types.h"

// Profile files. A bare file name means the Windows directory; sections and keys compare
// case-insensitively; values are trimmed and lose one pair of enclosing quotes. A NULL section
// lists the section names, a NULL key the keys of the section (each NUL-terminated, the list
// ending with a second NUL). A value longer than the buffer is cut to the buffer's size minus one.
int GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                            int cbReturnBuffer, LPCSTR lpszFilename);
// Leading decimal digits of the value (an optional minus sign first), else nDefault when the
// key is missing, else 0.
UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFilename);
// A NULL entry deletes the section, a NULL string deletes the entry. Never loses the rest of
// the file, also when two programs write at once. Refuses (FALSE) text that would not read back
// as written: a line break anywhere, '=' in the entry, ']' in the section, an entry starting
// with ';' or '['.
BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString, LPCSTR lpszFilename);
// The layer's own addition: TRUE when the profile calls see the whole file, FALSE when it is
// there but they cannot read it (not a regular file, no read permission, or larger than the
// bound of every profile file, 4 MiB). The reads then give every key its default and the writes
// are refused, leaving the file as it is. A missing file reads as an empty one: TRUE.
BOOL IsProfileReadable(LPCSTR lpszFilename);
// The same on WIN.INI.
int GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                     int cbReturnBuffer);
UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString);

// Module file name: the DOS path the program was started by (argv[0] made absolute, links not
// resolved), for any instance handle, since the program is the only module. Returns the length
// copied, cut to the buffer's size minus one.
int GetModuleFileName(HINSTANCE hinst, LPSTR lpszFilename, int cbFileName);
// C:\WINDOWS and C:\WINDOWS\SYSTEM. The length copied, or the size needed (NUL included) when
// the buffer is too small, which is then left as it was.
UINT GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath);
UINT GetSystemDirectory(LPSTR lpszSysPath, UINT cbSysPath);

// Tasks: every program on the layer, registered on the session bus (the caller counts even before
// it registers; 1 when there is no bus), plus one when the display has a shell of its own. A
// caller that is alone is the shell: on an X11 display without a window manager, the layer then
// starts the one SYSTEM.INI [boot] wm= names (default openbox, empty for none) once the event
// loop runs, counts it as no shell of the display, and ends it with the session.
UINT GetNumTasks();

// Starts a program found through the DOS search order (current directory, Windows directory,
// system directory, then the host PATH; a name without extension is tried with .EXE first).
// Above 31 on success, else the classic error codes (0 out of resources, 2 file not found, 3 path
// not found, 5 access denied, 11 not a program). Arguments that are DOS paths reach the program
// as host paths; it runs in the host directory of the current directory. fuCmdShow has no effect:
// host programs place their own windows.
UINT WinExec(LPCSTR lpszCmdLine, UINT fuCmdShow);

// Global memory: plain heap blocks. Handles are checked: a freed or unknown one gives NULL or 0
// (GlobalFree returns it). GlobalUnlock is TRUE while the block stays locked.
inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT fuAlloc, DWORD cbAlloc);
LPVOID GlobalLock(HGLOBAL hglb);
BOOL GlobalUnlock(HGLOBAL hglb);
HGLOBAL GlobalFree(HGLOBAL hglb);
DWORD GlobalSize(HGLOBAL hglb);

// String helpers of the classic interface. lstrcmp compares the ANSI bytes and lstrcmpi the same
// after Windows-1252 case folding; neither follows a language's collation.
int lstrlen(LPCSTR lpsz);
LPSTR lstrcpy(LPSTR lpszString1, LPCSTR lpszString2);
LPSTR lstrcat(LPSTR lpszString1, LPCSTR lpszString2);
int lstrcmp(LPCSTR lpsz1, LPCSTR lpsz2);
int lstrcmpi(LPCSTR lpsz1, LPCSTR lpsz2);
