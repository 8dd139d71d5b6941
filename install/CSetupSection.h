// CSetupSection: one installable part of the setup script, with its files, Program Manager items
// and registration entries.
#pragma once

#include "afx/CObList.h"
#include "afx/CObject.h"
#include "afx/CString.h"

class CFileEntry;
class CDeleteItemEntry;
class CAddItemEntry;
class CRegEntry;

class CSetupSection : public CObject {
 public:
  // Reads the whole section pszSection of the script, entries included.
  CSetupSection(LPCSTR pszSection, LPCSTR pszScript);
  // Deletes every entry of the four lists; nothing else frees them.
  ~CSetupSection() override;

  // Each list has one cursor: First moves it to the head, Next past the entry it returned last;
  // both give NULL when there is no entry there. Walks of one list must not be nested.
  CFileEntry* GetFirstFile();
  CFileEntry* GetNextFile();
  CDeleteItemEntry* GetFirstDeleteItem();
  CDeleteItemEntry* GetNextDeleteItem();
  CAddItemEntry* GetFirstAddItem();
  CAddItemEntry* GetNextAddItem();
  CRegEntry* GetFirstRegEntry();
  CRegEntry* GetNextRegEntry();

  CString m_strDescription;
  CString m_strTargetDir;  // "Directory", macros unexpanded
  CString m_strDeleteGroup;
  CString m_strAddGroup;
  CObList m_fileList;        // of CFileEntry, owned
  CObList m_deleteItemList;  // of CDeleteItemEntry, owned
  CObList m_addItemList;     // of CAddItemEntry, owned
  CObList m_regList;         // of CRegEntry, owned
  LONG m_lTotalSize = 0;     // declared sizes of m_fileList, added with 32-bit wrap-around
  BOOL m_bOptional = FALSE;  // "IsOptional" is exactly 1
  BOOL m_bSelected = TRUE;   // changed only by the option selection, and only for optional parts

 private:
  POSITION m_posFile = nullptr;
  POSITION m_posDeleteItem = nullptr;
  POSITION m_posAddItem = nullptr;
  POSITION m_posReg = nullptr;
};
