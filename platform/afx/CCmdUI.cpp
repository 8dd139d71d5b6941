// CCmdUI: enabling, checking and relabelling menu items and windows from update handlers.
#include "afx/CCmdUI.h"

#include "afx/CCmdTarget.h"
#include "afx/CMenu.h"
#include "afx/CWnd.h"
#include "user/user.h"

void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu != nullptr) {
    // A popup's own item keeps its state: only commands are enabled and disabled.
    if (m_pSubMenu == nullptr)
      m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther != nullptr) {
    m_pOther->EnableWindow(bOn);
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu != nullptr && m_pSubMenu == nullptr)
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCSTR lpszText) {
  if (lpszText == nullptr) lpszText = "";
  if (m_pMenu != nullptr) {
    if (m_pSubMenu != nullptr) return;
    UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    if (state == static_cast<UINT>(-1)) return;
    state &= (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
  } else if (m_pOther != nullptr) {
    m_pOther->SetWindowText(lpszText);
  }
}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
  if (pTarget == nullptr) return;
  m_bEnableChanged = FALSE;
  BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (handled || !bDisableIfNoHandler || m_bEnableChanged) return;
  // No update handler: the item is usable exactly when some target handles the command.
  AFX_CMDHANDLERINFO info;
  Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
}
