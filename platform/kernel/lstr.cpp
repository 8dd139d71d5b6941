// The string helpers of the classic interface. lstrcmp and lstrcmpi compare bytes of the ANSI
// text (lstrcmpi after case folding), not by a language's collation.
#include <cstring>

#include "host/environment.h"
#include "kernel/kernel.h"

int lstrlen(LPCSTR lpsz) { return lpsz ? static_cast<int>(std::strlen(lpsz)) : 0; }

LPSTR lstrcpy(LPSTR lpszString1, LPCSTR lpszString2) {
  if (!lpszString1 || !lpszString2) return nullptr;
  return std::strcpy(lpszString1, lpszString2);
}

LPSTR lstrcat(LPSTR lpszString1, LPCSTR lpszString2) {
  if (!lpszString1 || !lpszString2) return nullptr;
  return std::strcat(lpszString1, lpszString2);
}

int lstrcmp(LPCSTR lpsz1, LPCSTR lpsz2) {
  const int r = std::strcmp(lpsz1 ? lpsz1 : "", lpsz2 ? lpsz2 : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int lstrcmpi(LPCSTR lpsz1, LPCSTR lpsz2) {
  const int r = host::ansiCompareNoCase(lpsz1 ? lpsz1 : "", lpsz2 ? lpsz2 : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
