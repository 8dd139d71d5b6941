// CDocument: the windowless part of the framework's document.
#include "afx/CDocument.h"

#include <fcntl.h>

#include <cerrno>
#include <optional>
#include <string>

#include "afx/CArchive.h"
#include "afx/CDocTemplate.h"
#include "afx/CFile.h"
#include "afx/CFrameWnd.h"
#include "afx/CView.h"
#include "afx/CWinApp.h"
#include "afx/afx.h"
#include "afx/afx_p.h"
#include "host/environment.h"
#include "host/files.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
END_MESSAGE_MAP()

namespace {

CString fileTitle(const CString& path) {
  int i = path.GetLength();
  while (i > 0 && path[i - 1] != '\\' && path[i - 1] != '/' && path[i - 1] != ':') --i;
  return path.Mid(i);
}

}  // namespace

CDocument::~CDocument() {
  POSITION pos = m_viewList.GetHeadPosition();
  while (pos) static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle;
  UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
  m_strPathName = CString(host::absoluteDosPath(lpszPathName ? lpszPathName : ""));
  SetTitle(fileTitle(m_strPathName));
  CWinApp* pApp = AfxGetApp();
  if (bAddToMRU && pApp) pApp->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView) {
  if (!pView || m_viewList.Find(pView)) return;
  if (pView->m_pDocument) pView->m_pDocument->RemoveView(pView);
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  POSITION pos = m_viewList.Find(pView);
  if (!pos) return;
  m_viewList.RemoveAt(pos);
  pView->m_pDocument = nullptr;
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
  return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* pView = GetNextView(pos);
    if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
  }
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_bEmptiedByLoad = FALSE;
  m_strPathName.Empty();
  SetTitle(afx::kUntitled);
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
  CFileException fe;
  CFile file;
  if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
    ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  DeleteContents();
  m_bEmptiedByLoad = FALSE;
  SetModifiedFlag(TRUE);  // changed from here on, until the whole file has been read
  CException* error = nullptr;
  try {
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    ar.Close();
    file.Close();
    SetModifiedFlag(FALSE);
    return TRUE;
  } catch (CException* e) {
    error = e;
  } catch (...) {
  }
  file.Abort();
  DeleteContents();
  // Emptied, not edited: while the error shows (another open may arrive meanwhile) there is
  // nothing to save, and the caller learns of the lost contents from WasEmptiedByLoad.
  SetModifiedFlag(FALSE);
  m_bEmptiedByLoad = TRUE;
  ReportSaveLoadException(lpszPathName, error, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
  if (error) error->Delete();
  return FALSE;
}

namespace {

// Writes the whole document into an open file and flushes it to the disk; the file stays open.
void writeDocument(CDocument* pDoc, CFile& file) {
  CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
  ar.m_pDocument = pDoc;
  pDoc->Serialize(ar);
  ar.Close();
  file.Flush();
}

// The classic way, for a directory where no new file can be made: overwrite the file itself.
void saveInPlace(CDocument* pDoc, LPCSTR lpszPathName) {
  CFileException fe;
  CFile file;
  if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe))
    AfxThrowFileException(fe.m_cause, fe.m_lOsError, lpszPathName);
  try {
    writeDocument(pDoc, file);
    file.Close();
  } catch (...) {
    file.Abort();
    throw;
  }
}

// Writes the document into a replacement of the file (host::FileReplacement) that takes the
// file's place once complete. Where no new file can be made beside it, the file is written in
// place, as the classic save does.
void saveReplacing(CDocument* pDoc, LPCSTR lpszPathName) {
  auto target = lpszPathName && *lpszPathName ? host::toHostPath(lpszPathName) : std::nullopt;
  if (!target) AfxThrowFileException(CFileException::badPath, -1, lpszPathName);
  host::FileReplacement replacement(*target);
  if (replacement.fd() < 0) {
    const int err = replacement.error();
    if (err == EACCES || err == EPERM) return saveInPlace(pDoc, lpszPathName);
    if (err == ENOENT) AfxThrowFileException(CFileException::badPath, ENOENT, lpszPathName);
    CFileException::ThrowErrno(err, lpszPathName);
  }
  const int fd = ::fcntl(replacement.fd(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) CFileException::ThrowErrno(errno, lpszPathName);
  CFile file(fd);  // owns the duplicate; the replacement keeps its own descriptor
  try {
    writeDocument(pDoc, file);
    file.Close();
  } catch (...) {
    file.Abort();
    throw;
  }
  if (!replacement.commit()) CFileException::ThrowErrno(replacement.error(), lpszPathName);
}

}  // namespace

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
  CException* error = nullptr;
  try {
    saveReplacing(this, lpszPathName);
    SetModifiedFlag(FALSE);
    return TRUE;
  } catch (CException* e) {
    error = e;
  } catch (...) {
  }
  ReportSaveLoadException(lpszPathName, error, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
  if (error) error->Delete();
  return FALSE;
}

void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
  std::string text;
  if (e && e->IsKindOf(RUNTIME_CLASS(CArchiveException))) {
    switch (static_cast<CArchiveException*>(e)->m_cause) {
      case CArchiveException::endOfFile:
      case CArchiveException::badIndex:
      case CArchiveException::badClass:
      case CArchiveException::badSchema:
        text = afx::kUnexpectedFormat;
        break;
      default:
        break;
    }
  } else if (e && e->IsKindOf(RUNTIME_CLASS(CFileException))) {
    auto* fe = static_cast<CFileException*>(e);
    if (fe->m_cause != CFileException::none) text = afx::fileErrorMessage(fe->m_cause, lpszPathName);
  }
  if (text.empty()) text = afx::promptText(nIDPDefault);
  if (text.empty()) text = bSaving ? afx::kFailedToSaveDoc : afx::kFailedToOpenDoc;
  AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

BOOL CDocument::OpenInPlace(LPCSTR lpszPathName) {
  BOOL bWasModified = IsModified();
  SetModifiedFlag(FALSE);
  if (OnOpenDocument(lpszPathName)) {
    SetPathName(lpszPathName);
    return TRUE;
  }
  if (IsModified() || WasEmptiedByLoad()) {
    OnNewDocument();  // the failed read changed the document: start over with an empty one
  } else {
    SetModifiedFlag(bWasModified);
  }
  return FALSE;
}

namespace {
constexpr DWORD kOfnHideReadOnly = 0x00000004;  // the file dialog's flags
constexpr DWORD kOfnPathMustExist = 0x00000800;
}  // namespace

//
// The window side: the save prompt, saving under a name, closing and the frames' titles.
//
BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strTitle.IsEmpty() ? CString(afx::kUntitled) : m_strTitle;
  std::string prompt = afx::formatString1(afx::kAskToSave, name);
  switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      return DoSave(m_strPathName);
    default:
      return TRUE;  // IDNO
  }
}

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
  CString newName = lpszPathName;
  if (newName.IsEmpty()) {
    // No name yet, or Save As: ask for one, proposing the title with the template's extension.
    newName = m_strPathName;
    if (bReplace && newName.IsEmpty()) {
      newName = m_strTitle;
      CString ext;
      if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
        newName += ext;
    }
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->DoPromptFileName(newName, AFX_IDS_SAVEFILE, kOfnHideReadOnly | kOfnPathMustExist,
                                         FALSE, m_pDocTemplate))
      return FALSE;
  }
  BeginWaitCursor();
  // A failed save leaves the file on disk as it was (OnSaveDocument), so nothing is removed here.
  BOOL ok = OnSaveDocument(newName);
  if (ok && bReplace) SetPathName(newName);
  EndWaitCursor();
  return ok;
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

void CDocument::PreCloseFrame(CFrameWnd*) {}

void CDocument::OnCloseDocument() {
  BOOL bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;  // the views' destruction must not delete the document under us
  // Each frame goes with its views; views without a frame (or a window) are only let go.
  while (!m_viewList.IsEmpty()) {
    auto* pView = static_cast<CView*>(m_viewList.GetHead());
    CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
    if (pFrame == nullptr) {
      RemoveView(pView);
      continue;
    }
    PreCloseFrame(pFrame);
    pFrame->DestroyWindow();
    if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView) RemoveView(pView);
  }
  m_bAutoDelete = bAutoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

void CDocument::UpdateFrameCounts() {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* pView = GetNextView(pos);
    CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
    if (pFrame) pFrame->OnUpdateFrameTitle(TRUE);
  }
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileSave() { DoSave(m_strPathName); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }
void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  OnCloseDocument();
}
