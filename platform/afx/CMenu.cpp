// CMenu: menu handle wrapper.
#include "afx/CMenu.h"

#include "afx/CWinApp.h"
#include "afx/tempmap_p.h"
#include "user/user.h"

// Ties a menu handle to an ownership flag, m_bOwned, that decides whether replacing the handle or
// destroying the wrapper also destroys the menu. Loading, creating and attaching set the flag when
// they get a handle, and Detach clears it. The item functions pass straight through to the menu
// API with the held handle.
IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu() {
  if (m_bOwned) DestroyMenu();
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
  // The old menu goes before the new one is loaded, so after a failed load the wrapper is empty
  // rather than holding its former menu.
  if (m_bOwned) DestroyMenu();
  m_hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
  m_bOwned = m_hMenu != nullptr;
  return m_bOwned;
}

BOOL CMenu::CreateMenu() {
  if (m_bOwned) DestroyMenu();
  m_hMenu = ::CreateMenu();
  m_bOwned = m_hMenu != nullptr;
  return m_bOwned;
}

BOOL CMenu::CreatePopupMenu() {
  if (m_bOwned) DestroyMenu();
  m_hMenu = ::CreatePopupMenu();
  m_bOwned = m_hMenu != nullptr;
  return m_bOwned;
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  // This does not look at m_bOwned: an explicit call destroys whatever handle is held, while the
  // destructor checks the flag first.
  BOOL ok = ::DestroyMenu(Detach());
  return ok;
}

BOOL CMenu::Attach(HMENU hMenu) {
  if (m_bOwned) DestroyMenu();
  m_hMenu = hMenu;
  // Attaching takes ownership, so the destructor will destroy this menu unless Detach is called
  // before.
  m_bOwned = hMenu != nullptr;
  return m_bOwned;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  m_bOwned = FALSE;
  return h;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (hMenu == nullptr) return nullptr;
  return afx::tempMenu(hMenu);
}

UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
// A position without a submenu gives a null handle, which FromHandle turns into a null pointer.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem) {
  return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem) {
  return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem) {
  return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
