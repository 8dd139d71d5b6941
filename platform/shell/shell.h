// SHELL: the registration database, icons of program and icon files, finding and starting the
// program for a file, and File Manager drops.
#pragma once

#include "kernel/types.h"

// Registration database (REG.DAT in the Windows directory). Keys compare case-insensitively and
// keep the spelling they were created with; a subkey path separates keys with backslashes.
// A macro, as a handle constant cannot be a constant expression and must be usable during
// static initialisation.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(1))
inline constexpr DWORD REG_SZ = 1;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_BADDB = 1;
inline constexpr LONG ERROR_BADKEY = 2;
inline constexpr LONG ERROR_CANTOPEN = 3;
inline constexpr LONG ERROR_CANTREAD = 4;
inline constexpr LONG ERROR_CANTWRITE = 5;
inline constexpr LONG ERROR_OUTOFMEMORY = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 7;
inline constexpr LONG ERROR_ACCESS_DENIED = 8;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;

// Opens an existing key (ERROR_BADKEY when it does not exist). A NULL or empty subkey opens
// hkey itself.
LONG RegOpenKey(HKEY hkey, LPCSTR lpszSubKey, HKEY* lphkResult);
// Opens a key, creating it and any missing keys above it.
LONG RegCreateKey(HKEY hkey, LPCSTR lpszSubKey, HKEY* lphkResult);
LONG RegCloseKey(HKEY hkey);
// Deletes a key with all its subkeys. HKEY_CLASSES_ROOT itself cannot be deleted.
LONG RegDeleteKey(HKEY hkey, LPCSTR lpszSubKey);
// Sets the value of a subkey (created when missing). Only REG_SZ; cbValue is not used, the value
// is the NUL-terminated string. NOTE: a value holding a line break is refused
// (ERROR_INVALID_PARAMETER), as the database keeps one key per line. A change that would make
// REG.DAT larger than its readers read (16 MB) is not stored (ERROR_OUTOFMEMORY).
LONG RegSetValue(HKEY hkey, LPCSTR lpszSubKey, DWORD fdwType, LPCSTR lpszValue, DWORD cbValue);
// Copies the value of a subkey (an empty string for a key that has none). *lpcb holds the
// buffer's size and receives the bytes copied, the NUL included; a longer value is cut to the
// buffer. With a NULL buffer *lpcb receives the size the whole value needs.
LONG RegQueryValue(HKEY hkey, LPCSTR lpszSubKey, LPSTR lpszValue, LONG* lpcb);
// The name of subkey iSubkey (in creation order); ERROR_NO_MORE_ITEMS past the last one. A
// longer name is cut to the buffer.
LONG RegEnumKey(HKEY hkey, DWORD iSubkey, LPSTR lpszBuffer, DWORD cbBuffer);

// Icons. The nth icon of an icon file (.ICO: one icon), of a program or library (NE or PE, its
// group icons in resource order, the 32x32 image of each), or of a host program (the icon of its
// desktop entry, else a generic program icon). nIconIndex -1 gives the number of icons. NULL when
// the file has no icon at that index, the value 1 when it is no program, library or icon file.
HICON ExtractIcon(HINSTANCE hinst, LPCSTR lpszExeFileName, UINT nIconIndex);

// Finding and starting programs. Results above 32 mean success; the classic error values:
inline constexpr UINT SE_ERR_FNF = 2;           // file not found
inline constexpr UINT SE_ERR_PNF = 3;           // path not found
inline constexpr UINT SE_ERR_ACCESSDENIED = 5;  // the file could not be opened or run
inline constexpr UINT SE_ERR_OOM = 8;           // out of memory
inline constexpr UINT SE_ERR_NOASSOC = 31;      // no program is associated with the document

// The program that opens lpszFile (looked up in lpszDirectory when relative): a program gives
// itself, a document the program associated with its extension (REG.DAT, then WIN.INI
// [extensions]), found along the search order of WinExec. The DOS path of that program is copied
// into lpszResult, which must hold 260 bytes (an empty string on failure).
HINSTANCE FindExecutable(LPCSTR lpszFile, LPCSTR lpszDirectory, LPSTR lpszResult);

// Starts a program with lpszParams, or opens a document with the program associated with it
// (REG.DAT shell\<op>\command, with its ddeexec command tried first over DDE; then WIN.INI
// [extensions]; then the host's default application). A NULL operation means "open". Arguments
// that are DOS paths reach host programs as host paths. Returns once the program has started.
HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpszOp, LPCSTR lpszFile, LPCSTR lpszParams, LPCSTR lpszDir,
                       int fsShowCmd);

// File Manager drops. DragAcceptFiles sets or clears the window's WS_EX_ACCEPTFILES; files
// dragged onto such a window from a host file manager arrive as a posted WM_DROPFILES whose HDROP
// holds their DOS paths (the drive that maps each host path) in the order the host gave them.
void DragAcceptFiles(HWND hwnd, BOOL fAccept);
// iFile 0xFFFF gives the number of files; a NULL buffer the length of file iFile's path. Otherwise
// copies the DOS path, cut to cb - 1 characters, and returns the characters copied.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cb);
// The drop point in the client coordinates of the window; TRUE when it lies in the client area.
BOOL DragQueryPoint(HDROP hDrop, POINT* lppt);
void DragFinish(HDROP hDrop);
