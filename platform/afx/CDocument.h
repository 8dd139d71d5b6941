// CDocument: a document's data as the framework handles it: modified flag, path name and title,
// its views and the update notification, reading, writing and clearing through Serialize and
// DeleteContents, and the File Save, Save As and Close commands with the save prompt.
#pragma once

#include "afx/CCmdTarget.h"
#include "afx/CException.h"
#include "afx/CObList.h"
#include "afx/CObject.h"
#include "afx/CString.h"

class CView;
class CDocTemplate;
class CFrameWnd;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument() = default;
  // Detaches the views still attached (their document becomes NULL) and leaves its template.
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  // Sets the path name and makes the title the file's name (drive and directory dropped); with
  // bAddToMRU the file goes to the top of the application's recent-file list.
  virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
  // The template that made the document (NULL for one made otherwise).
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  // Views are told in the order they were added. The document does not own them.
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
  CView* GetNextView(POSITION& rPosition) const;
  // Calls OnUpdate of every view but pSender, synchronously and in order.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  // Clears the document's data; the default does nothing.
  virtual void DeleteContents();
  // Clears the document for a new untitled one: contents, path name, modified flag, and the
  // title "Untitled".
  virtual BOOL OnNewDocument();
  // Reads the file through Serialize, after clearing the contents. A file that cannot be opened
  // is reported and leaves the document as it was. A failed read clears the contents again and
  // the modified flag (nobody edited the empty document, so nothing asks to save it while the
  // error shows), is reported, and leaves WasEmptiedByLoad TRUE.
  virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
  // Whether the last OnOpenDocument failed after clearing the contents, so the document no
  // longer holds what its name says; OnNewDocument and the next load clear it.
  BOOL WasEmptiedByLoad() const { return m_bEmptiedByLoad; }
  // Writes the file through Serialize and clears the modified flag. NOTE: unlike the classic
  // framework, the data goes to a new file beside the old one, which replaces the old file only
  // once every byte has been written and flushed to disk; a failed save (disk full, an error, a
  // crash) leaves the file that was on disk untouched.
  virtual BOOL OnSaveDocument(LPCSTR lpszPathName);

  // Shows the error of a failed load or save in a message box with the exclamation icon: archive
  // errors of a damaged file (end of file, bad index, bad class, bad schema) as "Unexpected file
  // format.", file errors with their cause and the file's name, anything else as the text of
  // nIDPDefault (AFX_IDP_FAILED_TO_OPEN_DOC, AFX_IDP_FAILED_TO_SAVE_DOC).
  virtual void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);

  // The single-document template's processing of File Open on this document: OnOpenDocument,
  // then on success the path name is set and the flag cleared. When the file could not be opened
  // the document stays as it was, modified flag included; when the read failed after changing the
  // document, a new untitled document starts (OnNewDocument). TRUE when the file was loaded.
  BOOL OpenInPlace(LPCSTR lpszPathName);

  // Before the contents are replaced or the program ends: when modified, asks "Save Changes to
  // %1?" (the title) with Yes, No and Cancel; Yes saves (DoSave). FALSE when the user cancelled
  // or the save failed, so the caller keeps everything as it is.
  virtual BOOL SaveModified();
  // Saves under lpszPathName; an empty or NULL name asks for one first (Save As). With bReplace
  // the document takes the new name. FALSE when nothing was saved.
  virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
  // Whether the frame may close: asks to save.
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  virtual void PreCloseFrame(CFrameWnd* pFrame);
  // Destroys the frames of the views, clears the contents and, with m_bAutoDelete, the document.
  virtual void OnCloseDocument();
  // The frames' titles follow the document's title.
  virtual void UpdateFrameCounts();

  // Commands reach the document after its view, and its template after it.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  BOOL m_bAutoDelete = TRUE;  // OnCloseDocument deletes the document

 protected:
  void OnFileSave();
  void OnFileSaveAs();
  void OnFileClose();

  CDocTemplate* m_pDocTemplate = nullptr;  // set by CDocTemplate::AddDocument
  CString m_strTitle;
  CString m_strPathName;
  BOOL m_bModified = FALSE;
  BOOL m_bEmptiedByLoad = FALSE;
  CObList m_viewList;

  DECLARE_MESSAGE_MAP()

  friend class CDocTemplate;
};
