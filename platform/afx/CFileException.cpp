// CFileException: host error numbers mapped to the classic causes.
#include "afx/CFileException.h"

#include <cerrno>

// Translates errno values into the classic causes and throws exceptions made with new, which the
// catcher frees with Delete(). Several errno values share one cause, so ThrowErrno keeps the
// original number in m_lOsError beside it.
IMPLEMENT_DYNAMIC(CFileException, CException)

int CFileException::ErrnoToException(int nErrno) {
  switch (nErrno) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    // None of the causes stands for a name already taken, so it is reported as denied access.
    case EEXIST:
      return accessDenied;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR:
    case EXDEV:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return accessDenied;
    case EBADF:
      return invalidFile;
    case EBUSY:
      return sharingViolation;
    case ENOSPC:
    // A used-up quota or a file at its size limit also stops further writing, hence the same cause
    // as a full disk.
    case EDQUOT:
    case EFBIG:
      return diskFull;
    case ESPIPE:
      return badSeek;
    case EIO:
      return hardIO;
    default:
      return generic;
  }
}

void CFileException::ThrowErrno(int nErrno, LPCSTR lpszFileName) {
  throw new CFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

void CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName) {
  ThrowErrno(static_cast<int>(lOsError), lpszFileName);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}
