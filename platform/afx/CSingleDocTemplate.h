// CSingleDocTemplate: the template of a program with one document at a time in one main frame.
// File New and Open reuse the document and the frame once they exist.
#pragma once

#include "afx/CDocTemplate.h"

class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)
 public:
  CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                     CRuntimeClass* pViewClass);
  // Closes its document, if any.
  ~CSingleDocTemplate() override;

  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& rPos) const override;

  // The first call makes the document and the frame (which becomes the main window); later ones
  // ask to save the document, then clear it (File New) or read the file into it (Open). A file
  // that cannot be opened leaves the document as it was; a file whose reading failed after it
  // had changed the document leaves a new untitled document, shown as such.
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // The document name of the document string, else "Untitled".
  void SetDefaultTitle(CDocument* pDocument) override;

 protected:
  CDocument* m_pOnlyDoc = nullptr;

 private:
  CFrameWnd* frameOf(CDocument* pDoc) const;
  void discard(CDocument* pDoc, CFrameWnd* pFrame);
};
