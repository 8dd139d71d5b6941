// CAddItemEntry: reading and splitting an "AddItem%d" entry.
#include "install/CAddItemEntry.h"

#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"

// Reads one comma-separated profile value of at most 255 characters and cuts it up in place with
// strtok, so a run of commas counts as one separator: "a.exe,,b.ico" makes b.ico the item name,
// not the icon path.
CAddItemEntry::CAddItemEntry(LPCSTR pszKey, LPCSTR pszSection, LPCSTR pszScript) {
  char szValue[256];
  GetPrivateProfileString(pszSection, pszKey, "", szValue, sizeof szValue, pszScript);
  char* pszField = std::strtok(szValue, ",");
  if (!pszField) return;
  m_strCommand = pszField;
  if (!(pszField = std::strtok(nullptr, ","))) return;
  m_strItemName = pszField;
  if (!(pszField = std::strtok(nullptr, ","))) return;
  m_strIconPath = pszField;
  m_nIcon = -1;
  if (!(pszField = std::strtok(nullptr, ","))) return;
  m_nIcon = static_cast<SHORT>(std::atoi(pszField));
  if (!(pszField = std::strtok(nullptr, ","))) return;
  m_strWorkDir = pszField;
}
