// CFileException: a failure of a file operation, with the classic causes and the host's error
// number.
#pragma once

#include "afx/CException.h"
#include "afx/CString.h"

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none = 0,
    generic = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszFileName = nullptr)
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

  // The cause for a host error number (errno).
  static int ErrnoToException(int nErrno);
  static int OsErrorToException(LONG lOsError) { return ErrnoToException(static_cast<int>(lOsError)); }
  [[noreturn]] static void ThrowErrno(int nErrno, LPCSTR lpszFileName = nullptr);
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCSTR lpszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;  // the host's errno, -1 when there is none
  CString m_strFileName;
};

// Throws a new CFileException; the catcher deletes it.
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCSTR lpszFileName = nullptr);
