// CDeleteItemEntry: one Program Manager item to delete, from a "DeleteItem%d" entry.
#pragma once

#include "afx/CObject.h"
#include "afx/CString.h"

class CDeleteItemEntry : public CObject {
 public:
  // The whole value is the item name, commas included.
  CDeleteItemEntry(LPCSTR pszKey, LPCSTR pszSection, LPCSTR pszScript);
  ~CDeleteItemEntry() override = default;

  CString m_strItemName;
};
