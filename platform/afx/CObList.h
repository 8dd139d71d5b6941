// CObList: a doubly linked list of CObject pointers, walked with POSITION cursors. It does not
// own the objects it points to.
#pragma once

#include "afx/CObject.h"

struct POSITION_tag;
using POSITION = POSITION_tag*;  // a place in a list; NULL means before the head or past the tail

class CObList : public CObject {
  DECLARE_DYNAMIC(CObList)
 public:
  CObList() = default;
  ~CObList() override;

  int GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // The list must not be empty.
  CObject*& GetHead();
  CObject* GetHead() const;
  CObject*& GetTail();
  CObject* GetTail() const;
  CObject* RemoveHead();
  CObject* RemoveTail();

  POSITION AddHead(CObject* newElement);
  POSITION AddTail(CObject* newElement);
  void AddHead(CObList* pNewList);
  void AddTail(CObList* pNewList);
  void RemoveAll();

  POSITION GetHeadPosition() const;
  POSITION GetTailPosition() const;
  // The element at rPosition; rPosition moves to the next (previous) one, NULL past the end.
  CObject*& GetNext(POSITION& rPosition);
  CObject* GetNext(POSITION& rPosition) const;
  CObject*& GetPrev(POSITION& rPosition);
  CObject* GetPrev(POSITION& rPosition) const;

  // position must be a valid place in this list.
  CObject*& GetAt(POSITION position);
  CObject* GetAt(POSITION position) const;
  void SetAt(POSITION position, CObject* newElement);
  void RemoveAt(POSITION position);
  POSITION InsertBefore(POSITION position, CObject* newElement);
  POSITION InsertAfter(POSITION position, CObject* newElement);

  // The first place holding searchValue after startAfter (from the head when NULL), else NULL.
  POSITION Find(CObject* searchValue, POSITION startAfter = nullptr) const;
  // The place of the nIndex-th element from the head, NULL when out of range.
  POSITION FindIndex(int nIndex) const;

 private:
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    CObject* data;
  };
  static CNode* node(POSITION p) { return reinterpret_cast<CNode*>(p); }
  static POSITION pos(CNode* p) { return reinterpret_cast<POSITION>(p); }
  CNode* link(CNode* pPrev, CNode* pNext, CObject* data);
  void unlink(CNode* p);

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  int m_nCount = 0;
};
