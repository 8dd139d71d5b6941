// CView: the document link and the update notification.
#include "afx/CView.h"

#include "afx/CDocument.h"

IMPLEMENT_DYNAMIC(CView, CObject)

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {}
