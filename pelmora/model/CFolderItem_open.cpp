// CFolderItem::Open: starting the item through the shell.
//
// FIXME: interim, until the application's ExecuteFile (wait cursor, the message table in the
// string table) takes over: ShellExecute "open" with the item's program, parameters and
// directory, and one message box under "Open Error" when it fails.
#include <cstdint>

#include "afx/CWnd.h"
#include "pelmora/model/CFolderItem.h"
#include "shell/shell.h"

namespace {

LPCSTR OpenErrorText(std::uintptr_t nResult) {
  switch (nResult) {
    case 0:
      return "Out of memory/EXE is invalid or corrupt.";
    case SE_ERR_FNF:
      return "File not found.";
    case SE_ERR_PNF:
      return "Path not found.";
    case SE_ERR_ACCESSDENIED:
      return "Network or sharing error.";
    case SE_ERR_OOM:
      return "Insufficient memory to load application.";
    default:
      return "Cannot open file.  Unknown error.";
  }
}

}  // namespace

BOOL CFolderItem::Open(CWnd* pParentWnd) {
  HWND hParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
  auto nResult = reinterpret_cast<std::uintptr_t>(
      ::ShellExecute(hParent, "open", GetProgram(), GetParameters(), m_strDirectory, SW_SHOW));
  if (nResult > 32) return TRUE;
  ::MessageBox(hParent, OpenErrorText(nResult), "Open Error", MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}
