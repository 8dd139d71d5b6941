// CFrameWnd: frame creation from a resource, the active view, routing, menus and closing.
#include "afx/CFrameWnd.h"

#include "afx/CCmdUI.h"
#include "afx/CCreateContext.h"
#include "afx/CDocument.h"
#include "afx/CMenu.h"
#include "afx/CView.h"
#include "afx/CWinApp.h"

// Implements a frame window that holds a view in its client area and ties it to a document and the
// application. LoadFrame gathers the resources and calls Create; the CCreateContext travels
// through window creation to OnCreate, which makes the view. InitialUpdateFrame then settles the
// active view, sends the first update and shows the frame. Command routing, the title and the
// focus all start from m_pViewActive. The frame deletes itself once its window is gone.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_INITMENUPOPUP()
ON_WM_QUERYENDSESSION()
ON_WM_ENDSESSION()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::~CFrameWnd() {
  if (m_hAccelTable != nullptr) m_hAccelTable = nullptr;  // tables belong to the resources
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  HMENU hMenu = nullptr;
  if (lpszMenuName != nullptr) {
    hMenu = ::LoadMenu(AfxGetResourceHandle(), lpszMenuName);
    if (hMenu == nullptr) return FALSE;
  }
  m_strTitle = lpszWindowName;
  // rectDefault has CW_USEDEFAULT on the left and 0 on the right, so their difference is no usable
  // width; the default marker is passed on for both width and height instead.
  bool byDefault = rect.left == CW_USEDEFAULT;
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                byDefault ? CW_USEDEFAULT : rect.right - rect.left,
                byDefault ? CW_USEDEFAULT : rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                hMenu, pContext)) {
    if (hMenu != nullptr) ::DestroyMenu(hMenu);
    return FALSE;
  }
  if (hMenu != nullptr && ::GetMenu(m_hWnd) == nullptr) ::SetMenu(m_hWnd, hMenu);
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString title;
  AfxExtractSubString(title, AfxLoadString(nIDResource), 0);
  HINSTANCE hInst = AfxGetResourceHandle();
  LPCSTR resource = MAKEINTRESOURCE(static_cast<WORD>(nIDResource));
  LPCSTR lpszClass = AfxRegisterWndClass(
      CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
      reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1)), ::LoadIcon(hInst, resource));
  // FWS_ADDTOTITLE is the framework's own bit: it is remembered here and removed from the style
  // before the window is created.
  m_bAddToTitle = (dwDefaultStyle & FWS_ADDTOTITLE) != 0;
  // Create fails when given a menu name that does not load, so the resource is tried first and the
  // name passed only if it exists.
  HMENU hProbe = ::LoadMenu(hInst, resource);  // the menu is optional
  if (hProbe != nullptr) ::DestroyMenu(hProbe);
  if (!Create(lpszClass, title, dwDefaultStyle & ~FWS_ADDTOTITLE, rectDefault, pParentWnd,
              hProbe != nullptr ? resource : nullptr, 0, pContext))
    return FALSE;
  LoadAccelTable(resource);
  // With a context this message is left to InitialUpdateFrame; without one it is sent here.
  if (pContext == nullptr) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
  return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCSTR lpszResourceName) {
  // A second table is refused rather than replacing the first.
  if (m_hAccelTable != nullptr) return FALSE;
  m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), lpszResourceName);
  return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  auto* pContext = lpcs != nullptr ? static_cast<CCreateContext*>(lpcs->lpCreateParams) : nullptr;
  // Returning -1 from WM_CREATE makes window creation fail, so a frame whose view cannot be made
  // does not come up.
  return OnCreateClient(lpcs, pContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) return TRUE;
  return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CObject* pObject = pContext->m_pNewViewClass->CreateObject();
  if (pObject == nullptr) return nullptr;
  if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
    // No window exists yet, so PostNcDestroy will not run and the object must be deleted here.
    delete pObject;
    return nullptr;
  }
  auto* pView = static_cast<CWnd*>(pObject);
  // A failed creation has deleted the view already (PostNcDestroy).
  if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
    return nullptr;
  return pView;
}

// Frames must therefore be made with new, and nothing may touch one after its window is destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* pViewOld = m_pViewActive;
  if (pViewNew == pViewOld) return;
  // Stored before the notifications, so a handler that calls GetActiveDocument already gets the
  // new view's document. The old view is told first.
  m_pViewActive = pViewNew;
  if (bNotify && pViewOld != nullptr) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  if (bNotify && pViewNew != nullptr) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::ActivateFrame(int nCmdShow) {
  // With -1 the current state decides: a hidden frame is shown normally, a minimized one restored,
  // and any other, such as a maximized one, keeps its state.
  if (nCmdShow == -1) {
    if (!IsWindowVisible())
      nCmdShow = SW_SHOWNORMAL;
    else if (IsIconic())
      nCmdShow = SW_RESTORE;
  }
  if (nCmdShow != -1) ShowWindow(nCmdShow);
  BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* pView = m_pViewActive;
  if (pView == nullptr) {
    CWnd* pWnd = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)));
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
      pView = static_cast<CView*>(pWnd);
      // No notification yet: when the frame is made visible, OnActivateView follows below, after
      // the view's initial update and the showing.
      SetActiveView(pView, FALSE);
    }
  }
  if (bMakeVisible) {
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    int nCmdShow = -1;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
      nCmdShow = pApp->m_nCmdShow;  // the program's show state applies to its first showing only
      pApp->m_nCmdShow = -1;
    }
    ActivateFrame(nCmdShow);
    if (pView != nullptr) pView->OnActivateView(TRUE, pView, pView);
  }
  if (pDoc != nullptr) pDoc->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::RecalcLayout() {
  CWnd* pView = CWnd::FromHandle(::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)));
  if (pView == nullptr) return;
  CRect rc;
  GetClientRect(&rc);
  pView->MoveWindow(&rc, TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!m_bAddToTitle || m_hWnd == nullptr) return;
  CString text = m_strTitle;
  CDocument* pDoc = GetActiveDocument();
  // With the frame title Editor and the document LETTER.TXT, the text is "Editor - LETTER.TXT".
  if (bAddToTitle && pDoc != nullptr) text += CString(" - ") + pDoc->GetTitle();
  CString current;
  GetWindowText(current);
  // Setting the same text again would only redraw the caption.
  if (current != text) SetWindowText(text);
}

// The active view is asked first, and through it the document, then the frame's own handlers, then
// the application; the first to handle the command ends the search.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  CView* pView = m_pViewActive;
  if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* pApp = AfxGetApp();
  return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // Only keyboard messages can match an accelerator. TRUE means the key became a command and must
  // not be dispatched as well.
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || m_hAccelTable == nullptr) return FALSE;
  return ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
}

void CFrameWnd::OnClose() {
  CWinApp* pApp = AfxGetApp();
  if (pApp != nullptr && pApp->m_pMainWnd == this) {
    // Asked before anything is closed, so a cancelled prompt leaves the documents and the frame
    // open.
    if (!pApp->SaveAllModified()) return;
    // Closing the documents destroys their frames, this one among them, which ends the program.
    pApp->CloseAllDocuments(FALSE);
    // If the frame was destroyed above, PostNcDestroy has deleted it, so only the local pApp may
    // be used here; a NULL main window is the sign of that.
    if (pApp->m_pMainWnd == nullptr) return;
  } else {
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != nullptr && !pDoc->CanCloseFrame(this)) return;
  }
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  // WM_DESTROY reaches the frame before its child windows are destroyed, so clearing the pointer
  // here keeps it from outliving the view.
  m_pViewActive = nullptr;
  CWnd::OnDestroy();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized frame has no client area to lay out.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr)
    m_pViewActive->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || pPopupMenu == nullptr) return;
  CCmdUI state;
  state.m_pMenu = pPopupMenu;
  state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
    if (state.m_nID == 0) continue;  // separator
    state.m_pSubMenu = nullptr;
    if (state.m_nID == static_cast<UINT>(-1)) {
      // A popup: its first command stands for it, and it is never disabled for want of a handler.
      CMenu* pSub = pPopupMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
      if (pSub == nullptr) continue;
      state.m_nID = pSub->GetMenuItemID(0);
      // A popup that is empty, or starts with a separator or another popup, offers no command to
      // ask about.
      if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
      state.m_pSubMenu = pSub;
      state.DoUpdate(this, FALSE);
    } else {
      // Items with IDs from 0xF000 up are not disabled for lack of a handler, whatever
      // m_bAutoMenuEnable says.
      state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    }
    // An update handler may have removed items (the recent-file list): go on after them.
    UINT nCount = pPopupMenu->GetMenuItemCount();
    if (nCount < state.m_nIndexMax) {
      state.m_nIndex -= state.m_nIndexMax - nCount;
      while (state.m_nIndex < nCount &&
             pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
        ++state.m_nIndex;
    }
    // Taken afresh, so items that a handler appended are visited as well.
    state.m_nIndexMax = nCount;
  }
}

BOOL CFrameWnd::OnQueryEndSession() {
  CWinApp* pApp = AfxGetApp();
  // Only the main frame asks, so the save questions are not repeated for other frames; FALSE
  // refuses the end of the session.
  if (pApp != nullptr && pApp->m_pMainWnd == this) return pApp->SaveAllModified();
  return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding) {
  CWinApp* pApp = AfxGetApp();
  if (!bEnding || pApp == nullptr || pApp->m_pMainWnd != this) return;
  // Closing the documents can delete this frame, as in OnClose, so from here on only the local
  // pApp is used.
  pApp->CloseAllDocuments(TRUE);
  pApp->Shutdown();
}
