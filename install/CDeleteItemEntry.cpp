// CDeleteItemEntry: reading a "DeleteItem%d" entry.
#include "install/CDeleteItemEntry.h"

#include "kernel/kernel.h"

// Takes the profile value whole, up to 255 characters; a missing key leaves the item name empty.
CDeleteItemEntry::CDeleteItemEntry(LPCSTR pszKey, LPCSTR pszSection, LPCSTR pszScript) {
  char szValue[256];
  GetPrivateProfileString(pszSection, pszKey, "", szValue, sizeof szValue, pszScript);
  m_strItemName = szValue;
}
