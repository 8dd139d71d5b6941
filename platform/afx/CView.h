// CView: the window that shows a document inside a frame. It draws the document in OnDraw,
// learns of the document's changes through OnUpdate, and receives commands before its document.
#pragma once

#include "afx/CWnd.h"

class CDocument;
class CFrameWnd;
struct CPrintInfo;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  // Leaves its document, if any.
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }

  // Commands reach the view first, then its document.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Prepares a DC for drawing or for converting between client and document coordinates; the
  // default does nothing (CScrollView applies its scroll position).
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

 protected:
  CView() = default;

  // Draws the document; the default draws nothing.
  virtual void OnDraw(CDC* pDC);
  // Called once when the frame is ready and after every File New or Open; the default calls
  // OnUpdate(NULL, 0, NULL).
  virtual void OnInitialUpdate();
  // Called by CDocument::UpdateAllViews for every view but the sender; lHint and pHint say what
  // changed. The default repaints the whole view.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // The frame made this view active (or inactive); an active view takes the focus.
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Views are made with new by their frame and delete themselves with their window.
  void PostNcDestroy() override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnPaint();
  int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

  CDocument* m_pDocument = nullptr;  // set by CDocument::AddView, cleared by RemoveView

  DECLARE_MESSAGE_MAP()

  friend class CDocument;
  friend class CFrameWnd;
};
