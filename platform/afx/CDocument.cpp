// CDocument: the windowless part of the framework's document.
#include "afx/CDocument.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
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

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
END_MESSAGE_MAP()

namespace fs = std::filesystem;

namespace {

CString fileTitle(const CString& path) {
  int i = path.GetLength();
  while (i > 0 && path[i - 1] != '\\' && path[i - 1] != '/' && path[i - 1] != ':') --i;
  return path.Mid(i);
}

// The permission bits a new file gets, or those of the file it replaces.
void copyMode(int fd, const std::string& replaced) {
  struct stat st;
  mode_t mode;
  if (::stat(replaced.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
}

void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Hidden temporaries of the file (".NAME." and six letters) that no save has touched for a
// minute: left by a save that was killed, by this program before it wrote unnamed files or where
// the file system has none. A save still writing its temporary keeps touching it.
void removeStaleTemporaries(const fs::path& target) {
  const std::string prefix = "." + target.filename().string() + ".";
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    std::error_code e;
    if (!entry.is_regular_file(e) || entry.is_symlink(e)) continue;
    const auto changed = entry.last_write_time(e);
    if (!e && now - changed > std::chrono::minutes(1)) fs::remove(entry.path(), e);
  }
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

// An unnamed new file in dir (O_TMPFILE): a save killed before it is complete leaves nothing
// behind. -1 where the file system cannot make one; then a named temporary is used.
int openUnnamed(const std::string& dir) {
  int fd;
  do fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Gives a complete unnamed file a hidden name beside the target (prefix + six letters), for the
// rename over the target; the name lasts only from here to the rename. linkat refuses a name that
// exists, so two savers never share one.
std::string linkUnnamed(int fd, const std::string& prefix) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 random{std::random_device{}()};
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
    if (errno != EEXIST) break;
  }
  CFileException::ThrowErrno(errno, prefix.c_str());
}

// Writes a new file beside the target and renames it over the target once it is complete.
void saveReplacing(CDocument* pDoc, LPCSTR lpszPathName) {
  auto target = lpszPathName && *lpszPathName ? host::toHostPath(lpszPathName) : std::nullopt;
  if (!target) AfxThrowFileException(CFileException::badPath, -1, lpszPathName);
  fs::path real = *target;
  std::error_code ec;
  if (fs::is_symlink(real, ec)) {  // write through a link, as writing the file itself would
    fs::path resolved = fs::canonical(real, ec);
    if (!ec) real = resolved;
  }
  std::string dir = real.parent_path().string();
  const std::string prefix = (real.parent_path() / ("." + real.filename().string() + ".")).string();
  std::string temp = prefix + "XXXXXX";
  int fd = openUnnamed(dir);
  bool named = fd < 0;
  if (named) fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM) return saveInPlace(pDoc, lpszPathName);
    if (errno == ENOENT) AfxThrowFileException(CFileException::badPath, ENOENT, lpszPathName);
    CFileException::ThrowErrno(errno, lpszPathName);
  }
  CFile file(fd);
  try {
    copyMode(fd, real.string());
    writeDocument(pDoc, file);
    if (!named) {
      temp = linkUnnamed(fd, prefix);
      named = true;
    }
    file.Close();
    if (::rename(temp.c_str(), real.c_str()) != 0) CFileException::ThrowErrno(errno, lpszPathName);
  } catch (...) {
    file.Abort();
    if (named) ::unlink(temp.c_str());
    throw;
  }
  removeStaleTemporaries(real);
  syncDirectory(dir);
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
