// CObList: a doubly linked list of CObject pointers.
#include "afx/CObList.h"

#include <cassert>

// Every insertion goes through link and every removal through unlink, which together keep the
// head, the tail, the neighbours' pointers and the count in step. A POSITION is a node's address
// in another type, so it stays valid while other elements come and go and dies with its own node.
// Removing an element frees the node, not the object it points to.
IMPLEMENT_DYNAMIC(CObList, CObject)

CObList::~CObList() { RemoveAll(); }

// A null pPrev means the new node becomes the head, and a null pNext the tail; in an empty list
// both are null and it becomes both. The two neighbours must be adjacent.
CObList::CNode* CObList::link(CNode* pPrev, CNode* pNext, CObject* data) {
  CNode* p = new CNode{pNext, pPrev, data};
  (pPrev ? pPrev->pNext : m_pNodeHead) = p;
  (pNext ? pNext->pPrev : m_pNodeTail) = p;
  ++m_nCount;
  return p;
}

void CObList::unlink(CNode* p) {
  (p->pPrev ? p->pPrev->pNext : m_pNodeHead) = p->pNext;
  (p->pNext ? p->pNext->pPrev : m_pNodeTail) = p->pPrev;
  --m_nCount;
  delete p;
}

CObject*& CObList::GetHead() {
  assert(m_pNodeHead);
  return m_pNodeHead->data;
}
CObject* CObList::GetHead() const {
  assert(m_pNodeHead);
  return m_pNodeHead->data;
}
CObject*& CObList::GetTail() {
  assert(m_pNodeTail);
  return m_pNodeTail->data;
}
CObject* CObList::GetTail() const {
  assert(m_pNodeTail);
  return m_pNodeTail->data;
}

CObject* CObList::RemoveHead() {
  assert(m_pNodeHead);
  CObject* data = m_pNodeHead->data;
  // The pointer is copied out beforehand because unlink deletes the node.
  unlink(m_pNodeHead);
  return data;
}

CObject* CObList::RemoveTail() {
  assert(m_pNodeTail);
  CObject* data = m_pNodeTail->data;
  unlink(m_pNodeTail);
  return data;
}

POSITION CObList::AddHead(CObject* newElement) { return pos(link(nullptr, m_pNodeHead, newElement)); }
POSITION CObList::AddTail(CObject* newElement) { return pos(link(m_pNodeTail, nullptr, newElement)); }

void CObList::AddHead(CObList* pNewList) {
  assert(pNewList && pNewList != this);
  // Walks the other list backwards so its order survives: putting 1, 2 in front of 3 adds 2, then
  // 1, and gives 1, 2, 3.
  for (CNode* p = pNewList->m_pNodeTail; p; p = p->pPrev) AddHead(p->data);
}

void CObList::AddTail(CObList* pNewList) {
  // Appending a list to itself would never end, as each step adds a node ahead of the walk.
  assert(pNewList && pNewList != this);
  for (CNode* p = pNewList->m_pNodeHead; p; p = p->pNext) AddTail(p->data);
}

void CObList::RemoveAll() {
  while (m_pNodeHead) unlink(m_pNodeHead);
}

POSITION CObList::GetHeadPosition() const { return pos(m_pNodeHead); }
POSITION CObList::GetTailPosition() const { return pos(m_pNodeTail); }

CObject*& CObList::GetNext(POSITION& rPosition) {
  CNode* p = node(rPosition);
  assert(p);
  // The cursor moves on before the element is returned, so a caller that saved the old position
  // can remove that element and continue the walk.
  rPosition = pos(p->pNext);
  return p->data;
}
CObject* CObList::GetNext(POSITION& rPosition) const {
  return const_cast<CObList*>(this)->GetNext(rPosition);
}

CObject*& CObList::GetPrev(POSITION& rPosition) {
  CNode* p = node(rPosition);
  assert(p);
  rPosition = pos(p->pPrev);
  return p->data;
}
CObject* CObList::GetPrev(POSITION& rPosition) const {
  return const_cast<CObList*>(this)->GetPrev(rPosition);
}

CObject*& CObList::GetAt(POSITION position) {
  assert(position);
  return node(position)->data;
}
CObject* CObList::GetAt(POSITION position) const {
  assert(position);
  return node(position)->data;
}

void CObList::SetAt(POSITION position, CObject* newElement) { GetAt(position) = newElement; }

void CObList::RemoveAt(POSITION position) {
  assert(position);
  unlink(node(position));
}

POSITION CObList::InsertBefore(POSITION position, CObject* newElement) {
  if (!position) return AddHead(newElement);
  CNode* p = node(position);
  return pos(link(p->pPrev, p, newElement));
}

POSITION CObList::InsertAfter(POSITION position, CObject* newElement) {
  if (!position) return AddTail(newElement);
  CNode* p = node(position);
  return pos(link(p, p->pNext, newElement));
}

POSITION CObList::Find(CObject* searchValue, POSITION startAfter) const {
  // The search starts one past startAfter, so passing the last result back finds the next
  // duplicate.
  CNode* p = startAfter ? node(startAfter)->pNext : m_pNodeHead;
  for (; p; p = p->pNext)
    if (p->data == searchValue) return pos(p);
  return nullptr;
}

POSITION CObList::FindIndex(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  // Takes nIndex steps from the head, so the cost grows with the index.
  CNode* p = m_pNodeHead;
  while (nIndex-- > 0) p = p->pNext;
  return pos(p);
}
