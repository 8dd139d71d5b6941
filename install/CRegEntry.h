// CRegEntry: one registration-database entry, from a "Reg%d" list entry.
#pragma once

#include "afx/CObject.h"
#include "afx/CString.h"

class CRegEntry : public CObject {
 public:
  // Fields: key, value; anything after the second field is ignored.
  CRegEntry(LPCSTR pszKey, LPCSTR pszSection, LPCSTR pszScript);
  ~CRegEntry() override = default;

  CString m_strKey;    // under HKEY_CLASSES_ROOT, never expanded
  CString m_strValue;  // macros unexpanded
};
