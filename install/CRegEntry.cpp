// CRegEntry: reading and splitting a "Reg%d" entry.
#include "install/CRegEntry.h"

#include <cstring>

#include "kernel/kernel.h"

// Splits one script line at its commas into key and value; an empty line leaves both empty, a lone
// field just the value.
CRegEntry::CRegEntry(LPCSTR pszKey, LPCSTR pszSection, LPCSTR pszScript) {
  char szValue[256];
  GetPrivateProfileString(pszSection, pszKey, "", szValue, sizeof szValue, pszScript);
  char* pszField = std::strtok(szValue, ",");
  if (!pszField) return;
  m_strKey = pszField;
  if (!(pszField = std::strtok(nullptr, ","))) return;
  m_strValue = pszField;
}
