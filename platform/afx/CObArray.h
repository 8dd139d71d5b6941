// CObArray: a growable array of CObject pointers. It does not own the objects it points to.
#pragma once

#include <vector>

#include "afx/CObject.h"

class CObArray : public CObject {
  DECLARE_DYNAMIC(CObArray)
 public:
  CObArray() = default;

  int GetSize() const { return static_cast<int>(m_data.size()); }
  int GetUpperBound() const { return GetSize() - 1; }
  // New entries are NULL; nGrowBy is accepted for compatibility and not needed.
  void SetSize(int nNewSize, int nGrowBy = -1);
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  // Indexes must be in range (0 to GetUpperBound()), as with the classic array.
  CObject* GetAt(int nIndex) const;
  void SetAt(int nIndex, CObject* newElement);
  CObject*& ElementAt(int nIndex);
  CObject* operator[](int nIndex) const { return GetAt(nIndex); }
  CObject*& operator[](int nIndex) { return ElementAt(nIndex); }
  const CObject** GetData() const { return const_cast<const CObject**>(m_data.data()); }
  CObject** GetData() { return m_data.data(); }

  // Grows the array when nIndex is past the end.
  void SetAtGrow(int nIndex, CObject* newElement);
  // Appends and returns the new index.
  int Add(CObject* newElement);
  // Inserts nCount copies before nIndex; an index past the end grows the array first.
  void InsertAt(int nIndex, CObject* newElement, int nCount = 1);
  void InsertAt(int nStartIndex, CObArray* pNewArray);
  void RemoveAt(int nIndex, int nCount = 1);

 private:
  std::vector<CObject*> m_data;
};
