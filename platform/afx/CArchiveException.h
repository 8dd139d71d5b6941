// CArchiveException: a failure while reading or writing an archive, with the classic causes.
#pragma once

#include "afx/CException.h"
#include "afx/CString.h"

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum {
    none = 0,
    generic = 1,
    readOnly = 2,   // a store operation on an archive that loads
    endOfFile = 3,  // the data ended before the value did
    writeOnly = 4,  // a load operation on an archive that stores
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };

  explicit CArchiveException(int cause = none, LPCSTR lpszArchiveName = nullptr)
      : m_cause(cause), m_strFileName(lpszArchiveName) {}

  int m_cause;
  CString m_strFileName;
};

// Throws a new CArchiveException with the cause; the catcher deletes it.
[[noreturn]] void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName = nullptr);
