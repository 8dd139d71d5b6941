// CFolderDoc: the folder's list operations with their update hints, and its file format.
#include "pelmora/model/CFolderDoc.h"

#include <cstring>
#include <new>

#include "afx/CArchiveException.h"

// Keeps the folder's items as owned pointers in m_items and tells the views which positions
// change. CopyItem and AddFile build an item and pass it to InsertItem, which hands over to
// AppendItem whatever it cannot place itself; MoveItem works on the array directly. Changes to a
// range are announced before and after the array changes, so a view can deal with the old layout
// and the new one. Loading sends no hint per item: OnOpenDocument sends one for the whole list
// afterwards.
IMPLEMENT_DYNCREATE(CFolderDoc, CDocument)

namespace {
constexpr char kSignature[4] = {'P', 'L', 'M', 'D'};
}

CFolderDoc::~CFolderDoc() { CFolderDoc::DeleteContents(); }

LPARAM CFolderDoc::MakeHint(int nFirst, int nLast) {
  // MakeHint(3, 5) gives 0x00050003. Positions reach 32767 at most, so no range can equal
  // kHintAll, whose words are both 0xFFFF.
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(nFirst), static_cast<WORD>(nLast)));
}

void CFolderDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The count has 16 signed bits: refuse to write a file that would lose items.
    if (m_items.GetSize() > kMaxItems) AfxThrowArchiveException(CArchiveException::generic);
    ar.Write(kSignature, sizeof kSignature);
    ar << m_strReserved;
    ar << static_cast<SHORT>(m_items.GetSize());
    for (int i = 0; i < m_items.GetSize(); i++) m_items[i]->Serialize(ar);
    return;
  }
  char signature[sizeof kSignature];
  if (ar.Read(signature, sizeof signature) != sizeof signature ||
      std::memcmp(signature, kSignature, sizeof signature) != 0)
    AfxThrowArchiveException(CArchiveException::badIndex);
  ar >> m_strReserved;
  SHORT nCount;
  ar >> nCount;
  for (int i = 0; i < nCount; i++) {
    CFolderItem* pItem = new CFolderItem;
    try {
      pItem->Serialize(ar);
    } catch (...) {
      // The item is not in the list yet, so nothing else would free it; those added earlier stay
      // in m_items for DeleteContents.
      delete pItem;
      throw;
    }
    m_items.Add(pItem);
  }
}

void CFolderDoc::DeleteContents() {
  for (int i = 0; i < m_items.GetSize(); i++) delete m_items[i];
  m_items.RemoveAll();
}

BOOL CFolderDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  UpdateAllViews(nullptr, kHintAll);
  return TRUE;
}

BOOL CFolderDoc::OnOpenDocument(LPCSTR lpszPathName) {
  if (!CDocument::OnOpenDocument(lpszPathName)) return FALSE;
  UpdateAllViews(nullptr, kHintAll);
  return TRUE;
}

int CFolderDoc::AppendItem(CFolderItem* pItem) {
  if (!pItem) return -1;
  if (m_items.GetSize() >= kMaxItems) {
    delete pItem;
    return -1;
  }
  int nIndex = m_items.Add(pItem);
  UpdateAllViews(nullptr, MakeHint(nIndex + 1, 0));
  SetModifiedFlag();
  return nIndex;
}

int CFolderDoc::InsertItem(CFolderItem* pItem, int nIndex) {
  if (!pItem || !IsInRange(nIndex) || m_items.GetSize() >= kMaxItems) return AppendItem(pItem);
  // Inserting at index 2 of five items announces positions 3 to 5 here and 3 to 6 after the
  // insertion.
  UpdateAllViews(nullptr, MakeHint(nIndex + 1, m_items.GetSize()));
  m_items.InsertAt(nIndex, pItem);
  UpdateAllViews(nullptr, MakeHint(nIndex + 1, m_items.GetSize()));
  SetModifiedFlag();
  return nIndex;
}

CFolderItem* CFolderDoc::RemoveItem(int nIndex) {
  if (!IsInRange(nIndex)) return nullptr;
  UpdateAllViews(nullptr, MakeHint(nIndex + 1, m_items.GetSize()));
  auto* pItem = static_cast<CFolderItem*>(m_items[nIndex]);
  m_items.RemoveAt(nIndex);
  // After the last item is removed no position is left to name: removing index 4 of 5 sends only
  // the first hint, 5 to 5.
  if (nIndex < m_items.GetSize()) UpdateAllViews(nullptr, MakeHint(nIndex + 1, m_items.GetSize()));
  SetModifiedFlag();
  return pItem;
}

void CFolderDoc::DeleteItem(int nIndex) { delete RemoveItem(nIndex); }

CFolderItem* CFolderDoc::GetItem(int nIndex) {
  return IsInRange(nIndex) ? static_cast<CFolderItem*>(m_items[nIndex]) : nullptr;
}

void CFolderDoc::UpdateItem(int nIndex) {
  if (IsInRange(nIndex)) UpdateAllViews(nullptr, MakeHint(nIndex + 1, 0));
}

int CFolderDoc::GetItemCount() { return m_items.GetSize(); }

int CFolderDoc::CopyItem(int nFrom, int nTo) {
  CFolderItem* pSource = GetItem(nFrom);
  if (!pSource) return -1;
  CFolderItem* pCopy = new CFolderItem;
  *pCopy = *pSource;
  // nTo counts in the list as it was before the copy; with a full folder InsertItem destroys the
  // copy and gives -1.
  return InsertItem(pCopy, nTo);
}

int CFolderDoc::MoveItem(int nFrom, int nTo) {
  int nCount = m_items.GetSize();
  // An item already stands before its successor, so a move to nFrom + 1 changes nothing; the next
  // line does the same for the last item sent to the end.
  if (!IsInRange(nFrom) || nTo == nFrom || nTo == nFrom + 1) return -1;
  if (nFrom == nCount - 1 && !IsInRange(nTo)) return -1;
  CObject* pItem = m_items[nFrom];
  if (IsInRange(nTo)) {
    LPARAM lHint = MakeHint((nFrom < nTo ? nFrom : nTo) + 1, (nFrom > nTo ? nFrom : nTo) + 1);
    UpdateAllViews(nullptr, lHint);
    m_items.InsertAt(nTo, pItem);
    // The insertion came first, so a source behind nTo has shifted by one. Moving 4 to 1 removes
    // index 5 and returns 1; moving 1 to 4 removes index 1 and returns 3.
    m_items.RemoveAt(nFrom > nTo ? nFrom + 1 : nFrom);
    UpdateAllViews(nullptr, lHint);
    SetModifiedFlag();
    return nFrom < nTo ? nTo - 1 : nTo;
  }
  UpdateAllViews(nullptr, MakeHint(nFrom + 1, nCount));
  m_items.Add(pItem);
  m_items.RemoveAt(nFrom);
  UpdateAllViews(nullptr, MakeHint(nFrom + 1, nCount));
  SetModifiedFlag();
  return nCount - 1;
}

int CFolderDoc::AddFile(LPCSTR lpszPath, int nIndex) {
  CFolderItem* pItem = new (std::nothrow) CFolderItem;
  if (!pItem) return -1;
  if (!pItem->SetFromFile(lpszPath) || GetItemCount() >= kMaxItems) {
    delete pItem;
    return -1;
  }
  return InsertItem(pItem, nIndex);
}
