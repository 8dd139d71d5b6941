// LZEXPAND: opening, copying and closing files that may have been compressed by the Windows
// compression tool (SZDD). A compressed source is expanded on the way; any other file is copied
// as it is.
#pragma once

#include "kernel/types.h"

inline constexpr int OFS_MAXPATHNAME = 128;

// What LZOpenFile reports about the file it opened (or failed to open).
struct OFSTRUCT {
  BYTE cBytes = 0;      // size of this structure
  BYTE fFixedDisk = 0;  // nonzero for a file on a fixed disk
  WORD nErrCode = 0;    // DOS error code when the open failed (2 file not found, 3 path, 5 access)
  BYTE reserved[4] = {};
  char szPathName[OFS_MAXPATHNAME] = {};  // the full DOS path of the file
};
using LPOFSTRUCT = OFSTRUCT*;

// Access, sharing and action flags of LZOpenFile.
inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_READWRITE = 0x0002;
inline constexpr UINT OF_SHARE_COMPAT = 0x0000;
inline constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
inline constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
inline constexpr UINT OF_SHARE_DENY_READ = 0x0030;
inline constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
inline constexpr UINT OF_CREATE = 0x1000;

// Error results of LZOpenFile and LZCopy.
inline constexpr int LZERROR_BADINHANDLE = -1;
inline constexpr int LZERROR_BADOUTHANDLE = -2;
inline constexpr int LZERROR_READ = -3;
inline constexpr int LZERROR_WRITE = -4;
inline constexpr int LZERROR_GLOBALLOC = -5;
inline constexpr int LZERROR_GLOBLOCK = -6;
inline constexpr int LZERROR_BADVALUE = -7;
inline constexpr int LZERROR_UNKNOWNALG = -8;

// Opens a file by DOS path. With OF_READ a compressed file is recognised by its header and
// prepared for expansion. OF_CREATE makes a new file that takes the place of the one there once
// a copy into it is complete (host::FileReplacement): the open fails where opening that file for
// writing would (a directory, a device, a read-only file), a link is written through, the older
// file's mode is kept, and a failed copy leaves the older file as it was. Returns a handle for LZCopy and
// LZClose, or a negative value: HFILE_ERROR when the file cannot be opened (lpOf->nErrCode says why),
// LZERROR_READ for a damaged header, LZERROR_UNKNOWNALG for an unknown compression method.
// NOTE: the sharing flags are accepted and not enforced; nothing here locks files.
HFILE LZOpenFile(LPCSTR lpszFile, LPOFSTRUCT lpOf, UINT style);
// Copies the source to the destination, expanding it when compressed. Returns the number of
// bytes written, or an LZERROR value: LZERROR_WRITE when the destination cannot take the data
// (a full disk), LZERROR_READ when the source cannot be read or its compressed data ends before
// the length its header gives.
LONG LZCopy(HFILE hfSource, HFILE hfDest);
void LZClose(HFILE hf);
