// CSharedIcons: the extracted icons by file and index, counted by their holders.
#include "pelmora/model/CSharedIcons.h"

#include <cstdint>
#include <cstdio>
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

struct Found {
  HINSTANCE hResult;
  std::string strExecutable;
};

// byFile and byIcon describe the same icons from two sides and change together: byFile holds the
// count, and byIcon leads from a bare handle, which is what Release is given, back to its key.
struct Table {
  std::map<Key, Shared> byFile;
  std::map<HICON, Key> byIcon;
  // FindExecutable's answers by file and directory, while a batch runs.
  int nBatches = 0;
  std::map<std::pair<std::string, std::string>, Found> found;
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
  // NULL and 1 are answers, not handles, so they are returned without an entry; the next request
  // for that file and index asks ExtractIcon again.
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
  // With two holders, the first Release takes the count from 2 to 1 and stops here; the second
  // reaches 0 and goes on to destroy the icon.
  if (--shared->second.nHolders > 0) return;
  ::DestroyIcon(hIcon);
  table.byFile.erase(shared);
  table.byIcon.erase(it);
}

int CSharedIcons::GetCount() { return static_cast<int>(SharedTable().byFile.size()); }

HINSTANCE CSharedIcons::FindExecutable(LPCSTR lpszFile, LPCSTR lpszDirectory, LPSTR lpszResult) {
  Table& table = SharedTable();
  if (table.nBatches == 0) return ::FindExecutable(lpszFile, lpszDirectory, lpszResult);
  CString strFile(lpszFile), strDirectory(lpszDirectory);
  strFile.MakeUpper();
  strDirectory.MakeUpper();
  auto key = std::make_pair(strFile.str(), strDirectory.str());
  auto it = table.found.find(key);
  if (it == table.found.end()) {
    // A failed search is stored like a successful one, so the same file and directory are not
    // searched again in this batch.
    HINSTANCE hResult = ::FindExecutable(lpszFile, lpszDirectory, lpszResult);
    it = table.found.emplace(key, Found{hResult, lpszResult}).first;
  }
  // The result buffer holds 260 bytes, as FindExecutable's contract asks.
  std::snprintf(lpszResult, 260, "%s", it->second.strExecutable.c_str());
  return it->second.hResult;
}

CSharedIcons::Batch::Batch() { SharedTable().nBatches++; }

CSharedIcons::Batch::~Batch() {
  Table& table = SharedTable();
  // Batches may nest: for two of them the count goes 1, 2, 1, 0, and the answers are dropped at 0,
  // so the next batch searches afresh.
  if (--table.nBatches == 0) table.found.clear();
}
