// CStringArray: a growable array of CString.
#include "afx/CStringArray.h"

#include <cassert>

// Keeps the strings in a std::vector, so the elements are copies that the array owns. Writes past
// the end fill the gap with empty strings. The asserts state what callers must guarantee, since a
// build with NDEBUG drops them.
IMPLEMENT_DYNAMIC(CStringArray, CObject)

namespace {
std::size_t at(int nIndex) { return static_cast<std::size_t>(nIndex); }
}  // namespace

// A negative size counts as 0; the grow-by argument is ignored because the vector manages its own
// room.
void CStringArray::SetSize(int nNewSize, int) { m_data.resize(at(nNewSize < 0 ? 0 : nNewSize)); }

CString CStringArray::GetAt(int nIndex) const {
  assert(nIndex >= 0 && nIndex < GetSize());
  return m_data[at(nIndex)];
}

void CStringArray::SetAt(int nIndex, LPCSTR newElement) { ElementAt(nIndex) = newElement; }

CString& CStringArray::ElementAt(int nIndex) {
  assert(nIndex >= 0 && nIndex < GetSize());
  return m_data[at(nIndex)];
}

void CStringArray::SetAtGrow(int nIndex, LPCSTR newElement) {
  assert(nIndex >= 0);
  // With 2 elements, index 5 first makes the size 6, leaving 2 to 4 empty.
  if (nIndex >= GetSize()) SetSize(nIndex + 1);
  m_data[at(nIndex)] = newElement;
}

int CStringArray::Add(LPCSTR newElement) { return Add(CString(newElement)); }

int CStringArray::Add(const CString& newElement) {
  m_data.push_back(newElement);
  return GetUpperBound();
}

void CStringArray::InsertAt(int nIndex, LPCSTR newElement, int nCount) {
  assert(nIndex >= 0 && nCount >= 0);
  // The gap is filled before begin() is taken, because resizing can move the elements.
  if (nIndex > GetSize()) SetSize(nIndex);
  m_data.insert(m_data.begin() + nIndex, at(nCount), CString(newElement));
}

void CStringArray::InsertAt(int nStartIndex, CStringArray* pNewArray) {
  assert(nStartIndex >= 0 && pNewArray);
  if (nStartIndex > GetSize()) SetSize(nStartIndex);
  std::vector<CString> copy = pNewArray->m_data;  // pNewArray may be this array
  m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
}

void CStringArray::RemoveAt(int nIndex, int nCount) {
  assert(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
  m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
}
