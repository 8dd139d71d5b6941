// CCmdUI: what an update handler changes about one command's user interface: a menu item (before
// its menu opens) or another window that stands for the command.
#pragma once

#include "kernel/types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;  // position of the item in m_pMenu
  UINT m_nIndexMax = 0;
  CMenu* m_pMenu = nullptr;     // the menu holding the item, or NULL
  CMenu* m_pSubMenu = nullptr;  // the popup the item opens, or NULL
  CWnd* m_pOther = nullptr;     // a window standing for the command, or NULL

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  // Replaces the item's text; the enabled and checked states stay as they are.
  virtual void SetText(LPCSTR lpszText);

  // Routes the update through pTarget. When nobody handles it and bDisableIfNoHandler is set,
  // the item is disabled unless some target handles the command itself.
  void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

  // Called by an update handler that wants the targets after its own to see the update too.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
};
