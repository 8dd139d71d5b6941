// CDocTemplate: what the framework knows of one kind of document: its resource ID (menu,
// accelerators, icon and the document string), and the classes of its document, frame and view,
// which it creates on File New and Open.
#pragma once

#include "afx/CCmdTarget.h"
#include "afx/CObList.h"
#include "afx/CString.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  // The fields of the document string, in their order, separated by '\n'.
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName
  };
  // FALSE (and an empty string) for a field the string does not have.
  virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

  // How well a file suits this template, for File Open.
  enum Confidence {
    noAttempt,
    maybeAttemptForeign,
    maybeAttemptNative,
    yesAttemptForeign,
    yesAttemptNative,
    yesAlreadyOpen
  };
  virtual Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch);

  // The template keeps a list of its documents; it does not own them until CloseAllDocuments.
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;

  // A new document of the template's class, added to the template; NULL on failure.
  virtual CDocument* CreateNewDocument();
  // A new frame, hidden, with its view on pDoc; NULL on failure.
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // File New (NULL) or Open: the document shown, or NULL.
  virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;

  // Asks every modified document to save; FALSE when the user cancelled.
  virtual BOOL SaveAllModified();
  // Closes every document (frames, contents, the documents themselves).
  virtual void CloseAllDocuments(BOOL bEndSession);

  // Reads the document string of the resource ID.
  virtual void LoadTemplate();

  UINT GetResourceID() const { return m_nIDResource; }

 protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
               CRuntimeClass* pViewClass);

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;
};
