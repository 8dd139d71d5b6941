// CDocTemplate: document strings and the creation of documents and frames.
#include "afx/CDocTemplate.h"

#include "afx/CCreateContext.h"
#include "afx/CDocument.h"
#include "afx/CFrameWnd.h"
#include "afx/CWinApp.h"
#include "host/environment.h"

// Creates documents and frames from runtime classes and acts on the documents of one template as a
// group. The list itself belongs to derived classes, reached here through GetFirstDocPosition and
// GetNextDoc; this class keeps only each document's back pointer. The document string is loaded on
// first use and cut into fields by GetDocString.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

void CDocTemplate::LoadTemplate() {
  if (m_strDocStrings.IsEmpty()) m_strDocStrings = AfxLoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const {
  // Loading on demand changes only the cached string, hence the const_cast. An empty result is not
  // remembered, so the next call tries again.
  if (m_strDocStrings.IsEmpty()) const_cast<CDocTemplate*>(this)->LoadTemplate();
  return AfxExtractSubString(rString, m_strDocStrings, static_cast<int>(index), '\n');
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) {
  rpDocMatch = nullptr;
  CString path = lpszPathName;
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    CDocument* pDoc = GetNextDoc(pos);
    // Untitled documents have no path and cannot match. Stored paths were made absolute by
    // SetPathName, so the given one is made absolute too, and case is ignored.
    if (!pDoc->GetPathName().IsEmpty() &&
        pDoc->GetPathName().CompareNoCase(CString(host::absoluteDosPath(path.str()))) == 0) {
      rpDocMatch = pDoc;
      return yesAlreadyOpen;
    }
  }
  CString ext;
  // The length test comes before Right, so a name shorter than the extension cannot match. With
  // ".txt", "REPORT.TXT" gives yesAttemptNative.
  if (GetDocString(ext, filterExt) && !ext.IsEmpty() && path.GetLength() >= ext.GetLength() &&
      path.Right(ext.GetLength()).CompareNoCase(ext) == 0)
    return yesAttemptNative;
  // Also the answer when the template has no extension, so a file that matches nothing is still
  // offered as foreign.
  return yesAttemptForeign;
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }
void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  // A document that has since moved to another template keeps its new pointer.
  if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (m_pDocClass == nullptr) return nullptr;
  CObject* pObject = m_pDocClass->CreateObject();
  if (pObject == nullptr) return nullptr;
  // The runtime class may name any CObject, so the kind is checked before the cast and a wrong
  // object is deleted here.
  if (!pObject->IsKindOf(RUNTIME_CLASS(CDocument))) {
    delete pObject;
    return nullptr;
  }
  auto* pDoc = static_cast<CDocument*>(pObject);
  // Sets the back pointer through which the document's destructor later calls RemoveDocument.
  AddDocument(pDoc);
  return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (m_pFrameClass == nullptr) return nullptr;
  CObject* pObject = m_pFrameClass->CreateObject();
  if (pObject == nullptr) return nullptr;
  if (!pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
    delete pObject;
    return nullptr;
  }
  // The context lives on the stack, so its pointer is good only during LoadFrame.
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  auto* pFrame = static_cast<CFrameWnd*>(pObject);
  // A frame that fails to load has deleted itself with its window.
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
    return nullptr;
  return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified() {
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    // Stops at the first refusal; documents earlier in the list may have been saved by then.
    if (!GetNextDoc(pos)->SaveModified()) return FALSE;
  }
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    // GetNextDoc moves pos on before the close, because OnCloseDocument may delete the document,
    // and its destructor takes it out of the template.
    CDocument* pDoc = GetNextDoc(pos);
    pDoc->OnCloseDocument();
  }
}
