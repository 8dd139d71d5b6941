// CArchiveException: runtime class and the throwing helper.
#include "afx/CArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}
