// CView: what a document tells of its changes. For now only the document link and the update
// notification; the window side comes with the window classes.
#pragma once

#include "afx/CObject.h"

class CDocument;

class CView : public CObject {
  DECLARE_DYNAMIC(CView)
 public:
  // Leaves its document, if any.
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }

 protected:
  CView() = default;

  // Called by CDocument::UpdateAllViews for every view but the sender; lHint and pHint say what
  // changed. The default does nothing.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

  CDocument* m_pDocument = nullptr;  // set by CDocument::AddView, cleared by RemoveView

  friend class CDocument;
};
