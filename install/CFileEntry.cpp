// CFileEntry: reading and splitting a "File%d" entry.
#include "install/CFileEntry.h"

#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"

CFileEntry::CFileEntry(LPCSTR pszKey, LPCSTR pszSection, LPCSTR pszScript) {
  char szValue[256];
  GetPrivateProfileString(pszSection, pszKey, "", szValue, sizeof szValue, pszScript);
  // strtok's rules: runs of commas are one separator, so no field can be empty.
  char* pszField = std::strtok(szValue, ",");
  if (!pszField) return;
  m_strSource = pszField;
  if (!(pszField = std::strtok(nullptr, ","))) return;
  m_strDest = pszField;
  if (!(pszField = std::strtok(nullptr, ","))) return;
  m_lSize = static_cast<LONG>(std::atol(pszField));
  if (!(pszField = std::strtok(nullptr, ","))) return;
  m_nDisk = static_cast<SHORT>(std::atoi(pszField));
}
