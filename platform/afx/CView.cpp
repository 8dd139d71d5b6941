// CView: the document's window inside a frame.
#include "afx/CView.h"

#include "afx/CCreateContext.h"
#include "afx/CDC.h"
#include "afx/CDocument.h"
#include "afx/CFrameWnd.h"

// Ties a window to its document and its frame. OnCreate joins the document named in the creation
// context; OnUpdate then invalidates the window, and the paint that follows runs OnPrepareDC
// before OnDraw. OnDestroy leaves the frame, and the destructor, reached through PostNcDestroy,
// leaves the document.
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}
void CView::OnDraw(CDC*) {}
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) {
  if (m_hWnd != nullptr) Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView*, CView*) {
  if (!bActivate || m_hWnd == nullptr) return;
  // Take the focus when this view's frame is the active window, or nothing of the program is.
  CWnd* pTop = GetTopLevelParent();
  HWND hActive = ::GetActiveWindow();
  if (hActive == nullptr || (pTop != nullptr && pTop->m_hWnd == hActive)) SetFocus();
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
  // A class chosen by a derived view is kept.
  if (cs.lpszClass == nullptr) {
    cs.lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1)));
  }
  cs.style |= WS_CLIPSIBLINGS;
  return CWnd::PreCreateWindow(cs);
}

// The view must come from new, and nothing may touch it after this call.
void CView::PostNcDestroy() { delete this; }

int CView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  // The creation parameter is cast unchecked, so a view's creator must pass a CCreateContext or
  // NULL.
  auto* pContext = lpcs != nullptr ? static_cast<CCreateContext*>(lpcs->lpCreateParams) : nullptr;
  if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr) pContext->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  CFrameWnd* pFrame = GetParentFrame();
  // Without this the frame would keep a pointer to a view about to be deleted.
  if (pFrame != nullptr && pFrame->GetActiveView() == this) pFrame->SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  // A click in the view makes it the frame's active view, with the focus.
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame != nullptr) {
    if (pFrame->GetActiveView() != this) pFrame->SetActiveView(this, FALSE);
    // Tested apart from the active view, which may have lost the focus to another window.
    if (::GetFocus() != m_hWnd) SetFocus();
  }
  return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}
