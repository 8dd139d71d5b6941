// LZOpenFile, LZCopy and LZClose over the handle table of lzfile.cpp.
#include "lzexpand/lzexpand.h"

#include "host/guarded.h"
#include "lzexpand/lzfile_p.h"

HFILE LZOpenFile(LPCSTR lpszFile, LPOFSTRUCT lpOf, UINT style) {
  return host::guarded(lcLzexpand, host::outOfMemoryOr<HFILE>(LZERROR_GLOBALLOC, HFILE_ERROR),
                       [&]() -> HFILE {
                         if (!lpszFile) return HFILE_ERROR;
                         int error = HFILE_ERROR;
                         std::unique_ptr<lz::LzFile> file = lz::LzFile::open(lpszFile, style, lpOf, &error);
                         if (!file) return error;
                         // The table takes ownership; once it holds 0x7000 files, this returns
                         // HFILE_ERROR instead of a handle.
                         return lz::addHandle(std::move(file));
                       });
}

LONG LZCopy(HFILE hfSource, HFILE hfDest) {
  return host::guarded(lcLzexpand, host::outOfMemoryOr<LONG>(LZERROR_GLOBALLOC, LZERROR_READ), [&]() -> LONG {
    // The shared pointers keep both files open until the copy ends, even if LZClose removes their
    // handles meanwhile.
    std::shared_ptr<lz::LzFile> source = lz::findHandle(hfSource);
    if (!source || !source->readable()) return LZERROR_BADINHANDLE;
    std::shared_ptr<lz::LzFile> dest = lz::findHandle(hfDest);
    // An OF_READWRITE handle passes both access tests, so a copy onto itself has to be refused
    // separately.
    if (!dest || !dest->writable() || dest == source) return LZERROR_BADOUTHANDLE;
    return source->copyTo(*dest);
  });
}

void LZClose(HFILE hf) {
  // An unknown handle is ignored. Destroying an OF_CREATE file that nothing was copied into still
  // commits it, empty.
  host::guarded(lcLzexpand, [&] { lz::removeHandle(hf); });
}
