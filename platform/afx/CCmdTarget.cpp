// CCmdTarget: message map lookup and command dispatch.
#include "afx/CCmdTarget.h"

#include "afx/CCmdUI.h"
#include "afx/CWinApp.h"

// Finds the handler for a message or command in static tables, searching from the object's own
// class towards its bases, and calls it through the entry's thunk. GetMessageMap is virtual, so
// OnCmdMsg starts at the most derived map although it is written here.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// The root of every map chain: no entries and no base.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
  return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, int nCode,
                                                     UINT nID) {
  // Derived maps come first, so their entry hides a base entry for the same command. A null pfn
  // ends each table, and ID ranges include both ends.
  for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn != nullptr; ++e) {
      if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), AFX_WM_COMMAND, nCode, nID);
  if (e == nullptr) return FALSE;
  if (pHandlerInfo != nullptr) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = e;
    return TRUE;
  }
  // Range handlers receive the ID; update handlers the CCmdUI, and may pass the update on.
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr) {
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    // Cleared before the call, so only a handler that calls ContinueRouting makes this return
    // FALSE, which tells the caller to try further targets.
    pCmdUI->m_bContinueRouting = FALSE;
    e->pfn(this, nID, reinterpret_cast<LPARAM>(pExtra));
    return !pCmdUI->m_bContinueRouting;
  }
  e->pfn(this, nID, reinterpret_cast<LPARAM>(pExtra));
  return TRUE;
}

namespace {
void waitCursor(int nCode) {
  // Without an application object the wait cursor calls do nothing.
  if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(nCode);
}
}  // namespace

void CCmdTarget::BeginWaitCursor() { waitCursor(1); }
void CCmdTarget::EndWaitCursor() { waitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { waitCursor(0); }
