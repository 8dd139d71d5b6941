// LZOpenFile, LZCopy and LZClose over the handle table of lzfile.cpp.
#include "lzexpand/lzexpand.h"

#include <new>

#include "host/guarded.h"
#include "lzexpand/lzfile_p.h"

// Turns handle numbers into shared LzFile objects and runs the open, copy and close on them;
// exceptions while opening or copying become negative results, since callers know only return
// codes.
HFILE LZOpenFile(LPCSTR lpszFile, LPOFSTRUCT lpOf, UINT style) {
  try {
    if (!lpszFile) return HFILE_ERROR;
    int error = HFILE_ERROR;
    std::unique_ptr<lz::LzFile> file = lz::LzFile::open(lpszFile, style, lpOf, &error);
    if (!file) return error;
    return lz::addHandle(std::move(file));
  } catch (const std::bad_alloc&) {
    return LZERROR_GLOBALLOC;
  } catch (...) {
    return HFILE_ERROR;
  }
}

LONG LZCopy(HFILE hfSource, HFILE hfDest) {
  try {
    std::shared_ptr<lz::LzFile> source = lz::findHandle(hfSource);
    if (!source || !source->readable()) return LZERROR_BADINHANDLE;
    std::shared_ptr<lz::LzFile> dest = lz::findHandle(hfDest);
    // A handle open for reading and writing passes both access tests, so using it on both sides is
    // refused separately.
    if (!dest || !dest->writable() || dest == source) return LZERROR_BADOUTHANDLE;
    return source->copyTo(*dest);
  } catch (const std::bad_alloc&) {
    return LZERROR_GLOBALLOC;
  } catch (...) {
    return LZERROR_READ;
  }
}

void LZClose(HFILE hf) {
  host::guarded(lcLzexpand, [&] { lz::removeHandle(hf); });
}
