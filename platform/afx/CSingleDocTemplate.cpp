// CSingleDocTemplate: one document and one frame, reused by File New and Open.
#include "afx/CSingleDocTemplate.h"

#include "afx/CDocument.h"
#include "afx/CFrameWnd.h"
#include "afx/CView.h"
#include "afx/CWinApp.h"
#include "afx/afx.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
  LoadTemplate();
}

CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_pOnlyDoc != nullptr) {
    CDocument* pDoc = m_pOnlyDoc;
    pDoc->m_bAutoDelete = TRUE;
    pDoc->OnCloseDocument();
  }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  if (m_pOnlyDoc != nullptr && m_pOnlyDoc != pDoc) return;
  CDocTemplate::AddDocument(pDoc);
  m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  if (pDoc != m_pOnlyDoc) return;
  CDocTemplate::RemoveDocument(pDoc);
  m_pOnlyDoc = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
  return m_pOnlyDoc != nullptr ? reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
  CDocument* pDoc = rPos != nullptr ? m_pOnlyDoc : nullptr;
  rPos = nullptr;
  return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString name;
  if (!GetDocString(name, docName) || name.IsEmpty()) name = AfxLoadString(AFX_IDS_UNTITLED, "Untitled");
  pDocument->SetTitle(name);
}

CFrameWnd* CSingleDocTemplate::frameOf(CDocument* pDoc) const {
  POSITION pos = pDoc->GetFirstViewPosition();
  while (pos) {
    CView* pView = pDoc->GetNextView(pos);
    CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
    if (pFrame != nullptr) return pFrame;
  }
  return nullptr;
}

// Undoes a first creation that went wrong: the frame (with its view) and the document go.
void CSingleDocTemplate::discard(CDocument* pDoc, CFrameWnd* pFrame) {
  if (pFrame != nullptr) pFrame->DestroyWindow();
  RemoveDocument(pDoc);
  delete pDoc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDoc = m_pOnlyDoc;
  CFrameWnd* pFrame = nullptr;
  bool created = false;
  if (pDoc != nullptr) {
    if (!pDoc->SaveModified()) return nullptr;  // the user kept the document
    pFrame = frameOf(pDoc);
  } else {
    pDoc = CreateNewDocument();
    if (pDoc == nullptr) {
      AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC, MB_OK | MB_ICONEXCLAMATION);
      return nullptr;
    }
    created = true;
  }
  if (pFrame == nullptr) {
    pFrame = CreateNewFrame(pDoc, nullptr);
    if (pFrame == nullptr) {
      AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC, MB_OK | MB_ICONEXCLAMATION);
      if (created) discard(pDoc, nullptr);
      return nullptr;
    }
  }
  if (lpszPathName == nullptr) {
    SetDefaultTitle(pDoc);
    if (!pDoc->OnNewDocument()) {
      if (created) discard(pDoc, pFrame);
      return nullptr;
    }
  } else {
    pDoc->BeginWaitCursor();
    BOOL bWasModified = pDoc->IsModified();
    pDoc->SetModifiedFlag(FALSE);
    BOOL ok = pDoc->OnOpenDocument(lpszPathName);
    pDoc->EndWaitCursor();
    if (!ok) {
      if (created) {
        discard(pDoc, pFrame);
      } else if (!pDoc->IsModified() && !pDoc->WasEmptiedByLoad()) {
        pDoc->SetModifiedFlag(bWasModified);  // the file was not read: the document is as it was
      } else {
        // The failed read changed the document: it starts over as a new untitled one, and the
        // views show that (they were told of the emptied contents, not of a new document).
        SetDefaultTitle(pDoc);
        if (pDoc->OnNewDocument()) InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
      }
      return nullptr;
    }
    pDoc->SetPathName(lpszPathName);
  }
  CWinApp* pApp = AfxGetApp();
  if (created && pApp != nullptr && pApp->m_pMainWnd == nullptr) pApp->m_pMainWnd = pFrame;
  InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
  return pDoc;
}
