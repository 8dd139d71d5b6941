// CObArray: a growable array of CObject pointers.
#include "afx/CObArray.h"

#include <cassert>

// Keeps the pointers in a vector and adds the growing rules on top: reads and plain writes need an
// existing index, while SetAtGrow and InsertAt first fill any gap with null entries. Ranges are
// checked by assert alone.
IMPLEMENT_DYNAMIC(CObArray, CObject)

namespace {
std::size_t at(int nIndex) { return static_cast<std::size_t>(nIndex); }
}  // namespace

void CObArray::SetSize(int nNewSize, int) { m_data.resize(at(nNewSize < 0 ? 0 : nNewSize), nullptr); }

CObject* CObArray::GetAt(int nIndex) const {
  assert(nIndex >= 0 && nIndex < GetSize());
  return m_data[at(nIndex)];
}

void CObArray::SetAt(int nIndex, CObject* newElement) { ElementAt(nIndex) = newElement; }

CObject*& CObArray::ElementAt(int nIndex) {
  assert(nIndex >= 0 && nIndex < GetSize());
  return m_data[at(nIndex)];
}

void CObArray::SetAtGrow(int nIndex, CObject* newElement) {
  assert(nIndex >= 0);
  // With 3 entries and nIndex 5 the size becomes 6, and entries 3 and 4 are null.
  if (nIndex >= GetSize()) SetSize(nIndex + 1);
  m_data[at(nIndex)] = newElement;
}

int CObArray::Add(CObject* newElement) {
  m_data.push_back(newElement);
  return GetUpperBound();
}

void CObArray::InsertAt(int nIndex, CObject* newElement, int nCount) {
  assert(nIndex >= 0 && nCount >= 0);
  // Grows to nIndex, not nIndex + 1, because the insertion adds the element itself: 2 entries and
  // nIndex 4 give 4, then 5.
  if (nIndex > GetSize()) SetSize(nIndex);
  m_data.insert(m_data.begin() + nIndex, at(nCount), newElement);
}

void CObArray::InsertAt(int nStartIndex, CObArray* pNewArray) {
  assert(nStartIndex >= 0 && pNewArray);
  if (nStartIndex > GetSize()) SetSize(nStartIndex);
  std::vector<CObject*> copy = pNewArray->m_data;  // pNewArray may be this array
  m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
}

void CObArray::RemoveAt(int nIndex, int nCount) {
  assert(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
  m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
}
