// CFolderDoc: a folder, the ordered list of items of the program's one document, read from and
// written to a .fol file. Every change of the list is told to the views through UpdateAllViews
// with a hint naming the positions that changed (see MakeHint).
#pragma once

#include "afx/CDocument.h"
#include "afx/CObArray.h"
#include "afx/CString.h"
#include "pelmora/model/CFolderItem.h"

class CFolderDoc : public CDocument {
  DECLARE_DYNCREATE(CFolderDoc)
 public:
  CFolderDoc() = default;
  // Destroys the items that are still in the list.
  ~CFolderDoc() override;

  // The hint for positions first to last (1-based; last 0 for the single position first), the
  // two 16-bit words of a 32-bit value. kHintAll (all 32 bits set) means the whole list was
  // replaced. Both are sign-extended to LPARAM, so (DWORD)lHint gives the 32-bit value.
  static LPARAM MakeHint(int nFirst, int nLast);
  static constexpr LPARAM kHintAll = -1;
  // The most items a folder holds: its file stores the count in 16 signed bits.
  static constexpr int kMaxItems = 32767;

  // The file: "PLMD", m_strReserved, a 16-bit count and the item records. Loading a file with
  // another signature throws CArchiveException::badIndex; a file that ends early throws
  // CArchiveException::endOfFile. Storing more than kMaxItems throws CArchiveException::generic.
  void Serialize(CArchive& ar) override;
  // Destroys every item and empties the list; m_strReserved stays.
  void DeleteContents() override;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCSTR lpszPathName) override;

  // The list operations. Indexes out of range never change anything (InsertItem and AddFile then
  // append). The document owns the items in the list: AppendItem and InsertItem take ownership,
  // RemoveItem hands the item to the caller. NOTE: a folder that holds kMaxItems takes no more:
  // AppendItem and InsertItem then destroy the item they were given and return -1, because the
  // file could not store the count.
  virtual int AppendItem(CFolderItem* pItem);
  virtual int InsertItem(CFolderItem* pItem, int nIndex);
  virtual CFolderItem* RemoveItem(int nIndex);
  virtual void DeleteItem(int nIndex);
  virtual CFolderItem* GetItem(int nIndex);
  // Tells the views that the item changed; does not set the modified flag.
  virtual void UpdateItem(int nIndex);
  virtual int GetItemCount();
  // Inserts a copy of item nFrom before nTo (appends when nTo is out of range); -1 when nFrom is
  // out of range.
  virtual int CopyItem(int nFrom, int nTo);
  // Moves item nFrom to stand before the item now at nTo, or to the end when nTo is out of range;
  // the item's new index, or -1 when it does not move.
  virtual int MoveItem(int nFrom, int nTo);
  // Inserts a new item made from a file path (SetFromFile) before nIndex, or appends it; -1 when
  // no item can be made.
  virtual int AddFile(LPCSTR lpszPath, int nIndex);

  CString m_strReserved;  // read from the file and written back; never set by the program
  CObArray m_items;       // CFolderItem pointers in display order, never NULL

 private:
  BOOL IsInRange(int nIndex) const { return nIndex >= 0 && nIndex < m_items.GetSize(); }
};
