// COMMDLG: the common open and save dialogs. They speak DOS paths only: the drives are the
// environment's, the lists show the files and directories of the current DOS directory.
#pragma once

#include "kernel/types.h"

struct OPENFILENAME {
  DWORD lStructSize = 0;
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  LPCSTR lpstrFilter = nullptr;  // pairs of name and patterns ("*.a;*.b"), each NUL-ended, then a NUL
  LPSTR lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;     // 1-based pair shown first (0: the first); receives the one chosen
  LPSTR lpstrFile = nullptr;  // proposed name or path in, chosen full DOS path out
  DWORD nMaxFile = 0;
  LPSTR lpstrFileTitle = nullptr;  // receives the chosen file's name and extension
  DWORD nMaxFileTitle = 0;
  LPCSTR lpstrInitialDir = nullptr;  // NULL: the current directory
  LPCSTR lpstrTitle = nullptr;       // NULL: "Open" or "Save As"
  DWORD Flags = 0;
  WORD nFileOffset = 0;          // offset of the name in lpstrFile
  WORD nFileExtension = 0;       // offset of the extension (after the dot), or of the NUL without one
  LPCSTR lpstrDefExt = nullptr;  // added to a name typed without an extension
  LPARAM lCustData = 0;
  void* lpfnHook = nullptr;
  LPCSTR lpTemplateName = nullptr;
};
using LPOPENFILENAME = OPENFILENAME*;

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;

// Control identifiers of the file dialogs.
inline constexpr int chx1 = 0x0410;  // Read Only
inline constexpr int stc1 = 0x0440;  // the current directory
inline constexpr int stc2 = 0x0441;  // "List Files of Type:"
inline constexpr int stc3 = 0x0442;  // "File Name:"
inline constexpr int stc4 = 0x0443;  // "Drives:"
inline constexpr int lst1 = 0x0460;  // files of the chosen type
inline constexpr int lst2 = 0x0461;  // directories
inline constexpr int cmb1 = 0x0470;  // file types
inline constexpr int cmb2 = 0x0471;  // drives
inline constexpr int edt1 = 0x0480;  // file name

// Extended errors (CommDlgExtendedError).
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
inline constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// Run the dialog modally, owned by hwndOwner. TRUE when the user chose a file: lpstrFile holds
// its full DOS path in upper case. FALSE on Cancel (CommDlgExtendedError 0) or on an error (a
// buffer too small for the path: FNERR_BUFFERTOOSMALL, and the first two bytes of lpstrFile hold
// the size it needs; a fault inside the dialog: CDERR_MEMALLOCFAILURE when memory ran out,
// CDERR_DIALOGFAILURE otherwise, and the current directory stays as it was). The current directory follows
// the dialog's unless OFN_NOCHANGEDIR, and is put back on Cancel.
BOOL GetOpenFileName(OPENFILENAME* lpofn);
BOOL GetSaveFileName(OPENFILENAME* lpofn);
DWORD CommDlgExtendedError();
