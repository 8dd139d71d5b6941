// CAddItemEntry: one Program Manager item to add, from an "AddItem%d" list entry.
#pragma once

#include "afx/CObject.h"
#include "afx/CString.h"

class CAddItemEntry : public CObject {
 public:
  // Fields in order: command line, item name, icon file, icon index, working directory; reading
  // stops at the first missing one.
  CAddItemEntry(LPCSTR pszKey, LPCSTR pszSection, LPCSTR pszScript);
  ~CAddItemEntry() override = default;

  CString m_strCommand;   // macros unexpanded
  CString m_strItemName;  // never expanded
  CString m_strIconPath;  // macros unexpanded
  SHORT m_nIcon = -1;     // -1 when no index is given
  CString m_strWorkDir;   // macros unexpanded
};
