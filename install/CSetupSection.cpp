// CSetupSection: reading one part of the setup script, and walking its lists.
#include "install/CSetupSection.h"

#include <cstdio>
#include <memory>
#include <new>

#include "install/CAddItemEntry.h"
#include "install/CDeleteItemEntry.h"
#include "install/CFileEntry.h"
#include "install/CRegEntry.h"
#include "kernel/kernel.h"

namespace {

// Reads the count under pszCountKey and one entry per key pszKeyFormat % n, n = 1 to the
// count, appending each to list. An entry that cannot be allocated is left out.
template <class TEntry>
void ReadEntries(CObList& list, LPCSTR pszCountKey, LPCSTR pszKeyFormat, LPCSTR pszSection,
                 LPCSTR pszScript) {
  // A missing count reads as 0, and neither 0 nor a negative count enters the loop.
  SHORT nCount = static_cast<SHORT>(GetPrivateProfileInt(pszSection, pszCountKey, 0, pszScript));
  for (int n = 1; n <= nCount; n++) {
    char szKey[32];
    std::snprintf(szKey, sizeof szKey, pszKeyFormat, n);
    try {
      // Until AddTail has succeeded the smart pointer owns the entry, so it is freed if the list
      // cannot grow.
      std::unique_ptr<TEntry> pEntry(new TEntry(szKey, pszSection, pszScript));
      list.AddTail(pEntry.get());
      pEntry.release();  // the list owns it now
    } catch (const std::bad_alloc&) {
    }
  }
}

// CObList frees only its own nodes, so the entries have to be deleted one by one.
void DeleteEntries(CObList& list) {
  while (!list.IsEmpty()) delete list.RemoveHead();
}

CObject* First(CObList& list, POSITION& pos) {
  pos = list.GetHeadPosition();
  return pos ? list.GetAt(pos) : nullptr;
}

// pos marks the entry returned last, so it moves on before reading. At the end it becomes null,
// and further calls keep returning null.
CObject* Next(CObList& list, POSITION& pos) {
  if (!pos) return nullptr;
  list.GetNext(pos);
  return pos ? list.GetAt(pos) : nullptr;
}

CString ReadText(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszScript) {
  char szValue[256];
  GetPrivateProfileString(pszSection, pszKey, "", szValue, sizeof szValue, pszScript);
  return szValue;
}

}  // namespace

// Loads the whole part at once, so later steps walk the lists without going back to the script.
// Missing texts become empty strings and missing counts empty lists.
CSetupSection::CSetupSection(LPCSTR pszSection, LPCSTR pszScript) {
  m_strDescription = ReadText(pszSection, "Description", pszScript);
  m_strTargetDir = ReadText(pszSection, "Directory", pszScript);
  ReadEntries<CFileEntry>(m_fileList, "FileCount", "File%d", pszSection, pszScript);
  m_strAddGroup = ReadText(pszSection, "AddGroup", pszScript);
  ReadEntries<CAddItemEntry>(m_addItemList, "AddItemCount", "AddItem%d", pszSection, pszScript);
  m_strDeleteGroup = ReadText(pszSection, "DeleteGroup", pszScript);
  ReadEntries<CDeleteItemEntry>(m_deleteItemList, "DeleteItemCount", "DeleteItem%d", pszSection, pszScript);
  ReadEntries<CRegEntry>(m_regList, "RegCount", "Reg%d", pszSection, pszScript);
  // Just the value 1 makes a part optional; 0, 2 or a missing key do not.
  m_bOptional = static_cast<SHORT>(GetPrivateProfileInt(pszSection, "IsOptional", 0, pszScript)) == 1;

  // The classic program added 32-bit signed sizes and let the sum wrap.
  DWORD dwTotal = 0;
  // Adding as unsigned gives a defined wrap: two files of 2,000,000,000 bytes make 4,000,000,000,
  // stored as -294,967,296. The files must have been read before this loop.
  for (POSITION pos = m_fileList.GetHeadPosition(); pos;)
    dwTotal += static_cast<DWORD>(static_cast<CFileEntry*>(m_fileList.GetNext(pos))->m_lSize);
  m_lTotalSize = static_cast<LONG>(dwTotal);
}

CSetupSection::~CSetupSection() {
  DeleteEntries(m_fileList);
  DeleteEntries(m_deleteItemList);
  DeleteEntries(m_addItemList);
  DeleteEntries(m_regList);
}

// Each list has one stored position. Walks over different lists of a part can be mixed, but a
// second walk over the same list moves the first one's place. GetFirstFile restarts the walk, and
// null marks its end or an empty list.
CFileEntry* CSetupSection::GetFirstFile() { return static_cast<CFileEntry*>(First(m_fileList, m_posFile)); }
CFileEntry* CSetupSection::GetNextFile() { return static_cast<CFileEntry*>(Next(m_fileList, m_posFile)); }
CDeleteItemEntry* CSetupSection::GetFirstDeleteItem() {
  return static_cast<CDeleteItemEntry*>(First(m_deleteItemList, m_posDeleteItem));
}
CDeleteItemEntry* CSetupSection::GetNextDeleteItem() {
  return static_cast<CDeleteItemEntry*>(Next(m_deleteItemList, m_posDeleteItem));
}
CAddItemEntry* CSetupSection::GetFirstAddItem() {
  return static_cast<CAddItemEntry*>(First(m_addItemList, m_posAddItem));
}
CAddItemEntry* CSetupSection::GetNextAddItem() {
  return static_cast<CAddItemEntry*>(Next(m_addItemList, m_posAddItem));
}
CRegEntry* CSetupSection::GetFirstRegEntry() { return static_cast<CRegEntry*>(First(m_regList, m_posReg)); }
CRegEntry* CSetupSection::GetNextRegEntry() { return static_cast<CRegEntry*>(Next(m_regList, m_posReg)); }
