// CStringArray: a growable array of CString.
#pragma once

#include <vector>

#include "afx/CObject.h"
#include "afx/CString.h"

// A bounds-asserting array of CString over a vector. Reading through a const array gives a copy,
// while ElementAt and the non-const operator[] give a reference into the vector. Such a reference
// must not be kept across calls that add, insert, remove or resize, since these may move the
// elements.
class CStringArray : public CObject {
  DECLARE_DYNAMIC(CStringArray)
 public:
  CStringArray() = default;

  int GetSize() const { return static_cast<int>(m_data.size()); }
  // An empty array gives -1, so a loop up to this bound does not run.
  int GetUpperBound() const { return GetSize() - 1; }
  void SetSize(int nNewSize, int nGrowBy = -1);
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  // Indexes must be in range (0 to GetUpperBound()), as with the classic array.
  CString GetAt(int nIndex) const;
  void SetAt(int nIndex, LPCSTR newElement);
  CString& ElementAt(int nIndex);
  CString operator[](int nIndex) const { return GetAt(nIndex); }
  CString& operator[](int nIndex) { return ElementAt(nIndex); }

  void SetAtGrow(int nIndex, LPCSTR newElement);
  int Add(LPCSTR newElement);
  int Add(const CString& newElement);
  void InsertAt(int nIndex, LPCSTR newElement, int nCount = 1);
  void InsertAt(int nStartIndex, CStringArray* pNewArray);
  void RemoveAt(int nIndex, int nCount = 1);

 private:
  std::vector<CString> m_data;
};
