// CSharedIcons: the extracted icons by file and index, counted by their holders.
#include "pelmora/model/CSharedIcons.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "afx/CString.h"
#include "shell/shell.h"
#include "user/user.h"

namespace {

// DOS paths name files whatever their case.
using Key = std::pair<std::string, UINT>;

struct Shared {
  HICON hIcon = nullptr;
  int nHolders = 0;
};

struct Table {
  std::map<Key, Shared> byFile;
  std::map<HICON, Key> byIcon;
};

Table& SharedTable() {
  static Table table;
  return table;
}

}  // namespace

HICON CSharedIcons::Extract(HINSTANCE hInstance, LPCSTR lpszFile, UINT nIndex) {
  CString strFile(lpszFile);
  strFile.MakeUpper();
  Key key(strFile.str(), nIndex);
  Table& table = SharedTable();
  auto it = table.byFile.find(key);
  if (it != table.byFile.end()) {
    it->second.nHolders++;
    return it->second.hIcon;
  }
  HICON hIcon = ::ExtractIcon(hInstance, lpszFile, nIndex);
  if (reinterpret_cast<std::uintptr_t>(hIcon) <= 1) return hIcon;
  table.byFile[key] = Shared{hIcon, 1};
  table.byIcon[hIcon] = key;
  return hIcon;
}

void CSharedIcons::Release(HICON hIcon) {
  Table& table = SharedTable();
  auto it = table.byIcon.find(hIcon);
  if (it == table.byIcon.end()) return;
  auto shared = table.byFile.find(it->second);
  if (--shared->second.nHolders > 0) return;
  ::DestroyIcon(hIcon);
  table.byFile.erase(shared);
  table.byIcon.erase(it);
}

int CSharedIcons::GetCount() { return static_cast<int>(SharedTable().byFile.size()); }
