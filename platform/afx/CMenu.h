// CMenu: a thin wrapper of a menu handle.
#pragma once

#include "afx/CObject.h"
#include "kernel/types.h"

class CMenu : public CObject {
  DECLARE_DYNAMIC(CMenu)
 public:
  CMenu() = default;
  // Destroys the menu it owns (one loaded or created through this object, not attached).
  ~CMenu() override;

  HMENU m_hMenu = nullptr;

  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }

  BOOL LoadMenu(UINT nIDResource);
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  BOOL Attach(HMENU hMenu);
  HMENU Detach();
  // A wrapper of a menu owned elsewhere (NULL for NULL). Callers do not keep it: temporary
  // wrappers are deleted when the program is idle.
  static CMenu* FromHandle(HMENU hMenu);

  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;
  UINT GetMenuState(UINT nID, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const;
  CMenu* GetSubMenu(int nPos) const;
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem);
  BOOL AppendMenu(UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);

 private:
  BOOL m_bOwned = FALSE;
};
