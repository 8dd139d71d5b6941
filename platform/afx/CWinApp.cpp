// CWinApp: start-up, the message loop, the profile, templates, shell registration, shell open,
// the wait cursor, File New and Open, help, and the framework's global accessors.
#include "afx/CWinApp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "afx/CCmdUI.h"
#include "afx/CDocTemplate.h"
#include "afx/CDocument.h"
#include "afx/CFrameWnd.h"
#include "afx/CRecentFileList.h"
#include "afx/CView.h"
#include "afx/CWnd.h"
#include "afx/afx.h"
#include "afx/afx_p.h"
#include "afx/afxwin_p.h"
#include "afx/fileprompt_p.h"
#include "afx/shellopen_p.h"
#include "afx/tempmap_p.h"
#include "crt/crt.h"
#include "host/application.h"
#include "host/environment.h"
#include "host/preload.h"
#include "host/task.h"
#include "kernel/kernel.h"
#include "shell/shell.h"
#include "user/resource.h"

// Starts, runs and ends a program around one application object. AfxMain calls AfxWinMain, which
// has AfxWinInit fill in the names and session handlers and then goes through InitApplication,
// InitInstance and Run. The object must exist by then, since its constructor sets the pointer that
// the global accessors read. File Open, the recent-file menu and DDE commands meet in
// OpenDocumentFile, which picks a template. Shutdown can be reached from Run, a failed start or
// the end of the session, but does its work once; releaseFramework closes what is left before the
// host stops.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {

// Set by the first CWinApp constructed and cleared by that object's destructor, so code that may
// run later has to test for NULL.
CWinApp* g_pApp = nullptr;

// WinHelp commands.
constexpr UINT kHelpContext = 0x0001;
constexpr UINT kHelpIndex = 0x0003;
constexpr UINT kHelpHelpOnHelp = 0x0004;

constexpr DWORD kOfnHideReadOnly = 0x00000004;
constexpr DWORD kOfnFileMustExist = 0x00001000;

constexpr char kRecentFileSection[] = "Recent File List";
constexpr char kRecentFileEntry[] = "File%d";
constexpr char kPreviewSection[] = "Settings";
constexpr char kPreviewEntry[] = "PreviewPages";

// The instance of the program started through AfxMain.
HINSTANCE const kProgramInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x0100));

CString moduleFileName(HINSTANCE hInstance) {
  char path[260] = {0};
  ::GetModuleFileName(hInstance, path, sizeof path);
  return CString(path);
}

// "C:\DIR\PELMORA.EXE" to "PELMORA": the file name without its extension, in capitals as
// module names are.
CString moduleName(const CString& path) {
  int start = path.GetLength();
  while (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/' && path[start - 1] != ':') --start;
  CString name = path.Mid(start);
  int dot = name.ReverseFind('.');
  // A dot at position 0 does not start an extension: .CFG stays whole.
  if (dot > 0) name = name.Left(dot);
  name.MakeUpper();
  return name;
}

CString withExtension(const CString& path, LPCSTR ext) {
  int dot = path.ReverseFind('.');
  // A dot counts only after the last separator. In C:\APP.V2\RUN the dot is at 6 and the last
  // backslash at 9, so the extension is appended; in C:\RUN.EXE the old extension is replaced.
  int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return (dot > slash ? path.Left(dot) : path) + ext;
}

// Finds the first view that has both a window and a parent frame. NULL when no view has, so the
// result must be tested.
CFrameWnd* frameOfDocument(CDocument* pDoc) {
  POSITION pos = pDoc->GetFirstViewPosition();
  while (pos) {
    CView* pView = pDoc->GetNextView(pos);
    if (CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr) return pFrame;
  }
  return nullptr;
}

}  // namespace

//
// Global accessors.
//
CWinApp* AfxGetApp() { return g_pApp; }
CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }
HINSTANCE AfxGetInstanceHandle() { return g_pApp ? g_pApp->m_hInstance : nullptr; }
HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

//
// Life of the application object.
//
CWinApp::CWinApp(LPCSTR lpszAppName) {
  // m_pszAppName points into m_strAppName's buffer and must be set again if that string changes.
  // Left NULL, it tells initFramework to look for a title.
  if (lpszAppName != nullptr) {
    m_strAppName = lpszAppName;
    m_pszAppName = m_strAppName;
  }
  if (g_pApp == nullptr) g_pApp = this;
}

CWinApp::~CWinApp() {
  // Both are already empty after releaseFramework; these lines serve an application object that is
  // driven without AfxMain.
  m_shellOpen.reset();
  m_templates.clear();  // each template closes its documents
  if (m_hDlgBkBrush != nullptr) ::DeleteObject(m_hDlgBkBrush);
  afx::appState().ownerWindow = nullptr;
  // Cleared last, so that documents closing above can still reach the application through
  // AfxGetApp.
  if (g_pApp == this) g_pApp = nullptr;
}

// Each m_psz member points into the string set just before it, so changing one of those strings
// later means setting its pointer again. C:\DIR\PELMORA.EXE gives PELMORA, PELMORA.INI and
// C:\DIR\PELMORA.HLP.
void CWinApp::initFramework(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow) {
  m_hInstance = hInstance;
  m_lpCmdLine = lpCmdLine;
  m_nCmdShow = nCmdShow;
  CString path = moduleFileName(hInstance);
  m_strExeName = moduleName(path);
  m_pszExeName = m_strExeName;
  m_strProfileName = m_strExeName + ".INI";
  m_pszProfileName = m_strProfileName;
  m_strHelpFilePath = withExtension(path, ".HLP");
  m_pszHelpFilePath = m_strHelpFilePath;
  // AfxLoadString finds the resources through m_hInstance and falls back to the module name, so
  // both must be set by now. A name given to the constructor is kept.
  if (m_pszAppName == nullptr) {
    m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE, m_strExeName);
    m_pszAppName = m_strAppName;
  }
  afx::AppState& state = afx::appState();
  state.name = m_strAppName.str();
  // Looks the main window up at each call, because InitInstance has not run yet and m_pMainWnd can
  // still change.
  state.ownerWindow = [] {
    CWnd* pMain = AfxGetMainWnd();
    return pMain ? pMain->m_hWnd : nullptr;
  };
  // The program is a task of the session; the end of the session reaches its main window.
  host::registerTask();
  host::setTaskHandlers(
      [] {
        CWnd* pMain = AfxGetMainWnd();
        // With no main window there is nobody to object, so the session may end.
        return pMain == nullptr || pMain->SendMessage(WM_QUERYENDSESSION) != 0;
      },
      [](bool ending) {
        if (CWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_ENDSESSION, ending ? TRUE : FALSE);
        // Run may not get as far as its own Shutdown when the session ends. If it does, that
        // second call just returns the stored code.
        if (ending && g_pApp) g_pApp->Shutdown();
      });
}

void CWinApp::releaseFramework() {
  // Documents close while their templates still exist, and the main window goes after both. The
  // temporary wrappers are deleted last, when the windows are gone.
  CloseAllDocuments(TRUE);
  m_templates.clear();
  m_shellOpen.reset();
  if (m_pMainWnd != nullptr) m_pMainWnd->DestroyWindow();
  afx::deleteTempMaps();
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

int CWinApp::Shutdown() {
  if (m_bShutDown) return m_nExitCode;
  // Set before ExitInstance runs, so that a nested call returns at once, with the code still 0,
  // and does not run ExitInstance again.
  m_bShutDown = TRUE;
  m_nExitCode = ExitInstance();
  SaveStdProfileSettings();
  return m_nExitCode;
}

int CWinApp::Run() {
  // A program whose start-up left no main window has nothing to wait for.
  if (m_pMainWnd == nullptr) ::PostQuitMessage(0);
  MSG msg;
  for (;;) {
    LONG lIdle = 0;
    MSG peek;
    // PM_NOREMOVE leaves a message in the queue for GetMessage below. While the queue is empty,
    // OnIdle gets 0, 1, 2 and so on until it returns FALSE; GetMessage then waits for the next
    // message.
    while (!::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(lIdle++)) {
    }
    // GetMessage returns 0 for WM_QUIT, which is the way out of the loop.
    if (!::GetMessage(&msg, nullptr, 0, 0)) break;
    if (!PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
  return Shutdown();
}

// Offers the message to its window and then to the parents one by one, so that a frame can take
// keys typed in a child. TRUE means the message is used up and Run does not dispatch it. Messages
// without a window are left to Run.
BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd == nullptr) return FALSE;
  HWND hMain = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  for (HWND h = pMsg->hwnd; h != nullptr; h = ::GetParent(h)) {
    // Windows without a lasting CWnd give NULL and are stepped over.
    CWnd* pWnd = CWnd::FromHandlePermanent(h);
    if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    // The main window has just had its turn; going on to the fallback below would offer it the
    // message twice.
    if (h == hMain) return FALSE;
  }
  // A window outside the main window (a modeless dialog of no parent): the main window's keys.
  return m_pMainWnd != nullptr && m_pMainWnd->PreTranslateMessage(pMsg);
}

BOOL CWinApp::OnIdle(LONG) {
  // A temporary wrapper lasts only until the queue is next empty, so a pointer to one must not be
  // kept between messages. An override that does not call this method leaves the wrappers to pile
  // up.
  afx::deleteTempMaps();
  return FALSE;
}

//
// Profile.
//
CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
  std::string buffer(256, '\0');
  for (;;) {
    int n = ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "", buffer.data(),
                                      static_cast<int>(buffer.size()), m_pszProfileName);
    // A result of size - 1 means the value may have been cut, so it is read again with four times
    // the room: 256, 1024, 4096, 16384, 65536. At the last size the text is returned as it is,
    // even if cut.
    if (n < static_cast<int>(buffer.size()) - 1 || buffer.size() >= 65536) return CString(buffer.data(), n);
    buffer.resize(buffer.size() * 4);
  }
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
  return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  // The longest int, -2147483648, takes 11 characters and the NUL.
  char text[16];
  std::snprintf(text, sizeof text, "%d", nValue);
  return WriteProfileString(lpszSection, lpszEntry, text);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  // With 0 no list is made. Where there is none, adding and saving do nothing and the menu entry
  // is disabled.
  if (nMaxMRU != 0) {
    m_recentFiles = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, kRecentFileSection, kRecentFileEntry,
                                                      static_cast<int>(nMaxMRU));
    // A plain alias for callers; m_recentFiles owns the list.
    m_pRecentFileList = m_recentFiles.get();
    m_recentFiles->ReadList();
  }
  m_nNumPreviewPages = GetProfileInt(kPreviewSection, kPreviewEntry, 0);
}

void CWinApp::SaveStdProfileSettings() {
  if (m_recentFiles) m_recentFiles->WriteList();
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
  if (m_recentFiles) m_recentFiles->Add(lpszPathName);
}

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText) {
  // The application owns the brush, so a handle read from m_hDlgBkBrush before this call is no
  // longer valid after it.
  if (m_hDlgBkBrush != nullptr) ::DeleteObject(m_hDlgBkBrush);
  m_hDlgBkBrush = ::CreateSolidBrush(clrCtlBk);
  m_crDlgTextClr = clrCtlText;
}

//
// Templates and documents.
//
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  // Takes ownership, so a template must come from new and be added once. The order matters: File
  // New uses the first template, and OpenDocumentFile prefers the earlier of two equal matches.
  if (pTemplate != nullptr) m_templates.emplace_back(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
  // A POSITION here is the index plus one, as 0 has to mean the end. With two templates, position
  // 1 gives the first and becomes 2; position 2 gives the second and becomes NULL.
  return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
  auto i = reinterpret_cast<std::uintptr_t>(pos);
  if (i == 0 || i > m_templates.size()) {
    pos = nullptr;
    return nullptr;
  }
  pos = i < m_templates.size() ? reinterpret_cast<POSITION>(i + 1) : nullptr;
  return m_templates[i - 1].get();
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
  // A name longer than any the platform has is refused before anything else is asked or looked
  // up (a megabyte of path over DDE would otherwise take seconds to map).
  if (lpszFileName != nullptr && std::strlen(lpszFileName) >= static_cast<std::size_t>(_MAX_PATH)) {
    AfxMessageBox(afx::fileErrorMessage(CFileException::badPath, lpszFileName).c_str(),
                  MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  CDocTemplate* pBest = nullptr;
  CDocument* pOpen = nullptr;
  CDocTemplate::Confidence best = CDocTemplate::noAttempt;
  for (auto& t : m_templates) {
    CDocument* pMatch = nullptr;
    CDocTemplate::Confidence match = t->MatchDocType(lpszFileName, pMatch);
    // Strictly greater, so the earlier template wins a tie and one that answers noAttempt is not
    // chosen. pOpen is taken along with its template, so the two belong together.
    if (match > best) {
      best = match;
      pBest = t.get();
      pOpen = pMatch;
    }
    if (match == CDocTemplate::yesAlreadyOpen) break;
  }
  if (best == CDocTemplate::yesAlreadyOpen && pOpen != nullptr) {
    // Already open: its frame comes to the front, the file is not read again.
    if (CFrameWnd* pFrame = frameOfDocument(pOpen)) pFrame->ActivateFrame();
    return pOpen;
  }
  if (pBest == nullptr) {
    AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  return pBest->OpenDocumentFile(lpszFileName);
}

// Stops at the first refusal; the templates after it are not asked.
BOOL CWinApp::SaveAllModified() {
  for (auto& t : m_templates)
    if (!t->SaveAllModified()) return FALSE;
  return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  for (auto& t : m_templates) t->CloseAllDocuments(bEndSession);
}

//
// The shell: file types and opening files over DDE.
//
void CWinApp::RegisterShellFileTypes() {
  CString program = moduleFileName(m_hInstance);
  // A path with blanks is quoted, so the shell finds the program and not its first word.
  if (program.Find(' ') >= 0) program = CString("\"") + program + "\"";
  CString command = program + " %1";
  for (auto& t : m_templates) {
    CString type, typeName, ext;
    if (!t->GetDocString(type, CDocTemplate::regFileTypeId) || type.IsEmpty()) continue;
    t->GetDocString(typeName, CDocTemplate::regFileTypeName);
    auto set = [](LPCSTR key, LPCSTR value) {
      return ::RegSetValue(HKEY_CLASSES_ROOT, key, REG_SZ, value, static_cast<DWORD>(std::strlen(value))) ==
             ERROR_SUCCESS;
    };
    if (!set(type, typeName)) continue;
    // The shell puts the path in place of %1, which makes the command that OnDDECommand parses.
    if (!set(type + "\\shell\\open\\ddeexec", "[open(\"%1\")]")) continue;
    if (!set(type + "\\shell\\open\\command", command)) continue;
    if (!t->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty()) continue;
    // An extension another program already owns keeps its file type.
    char value[260] = {0};
    LONG cb = sizeof value;
    if (::RegQueryValue(HKEY_CLASSES_ROOT, ext, value, &cb) != ERROR_SUCCESS || value[0] == '\0')
      set(ext, type);
  }
}

void CWinApp::EnableShellOpen() {
  // A second call keeps the server that is already running.
  if (m_shellOpen) return;
  m_shellOpen = std::make_unique<afx::ShellOpenServer>(m_pszExeName ? m_pszExeName : "", "system",
                                                       [this](const std::string& command) {
                                                         // OnDDECommand takes a writable string, so it gets a
                                                         // copy of the const command.
                                                         std::string copy = command;
                                                         return OnDDECommand(copy.data()) != FALSE;
                                                       });
}

BOOL CWinApp::OnDDECommand(LPSTR lpszCommand) {
  // The return value tells only whether the command was understood. Whether the file opened is not
  // known yet and does not reach the DDE caller.
  std::optional<std::string> path = afx::parseOpenCommand(lpszCommand ? lpszCommand : "");
  if (!path) return FALSE;
  // The file opens once the DDE call has been answered: opening may ask the user (save the
  // current folder? a damaged file?) for longer than the caller waits.
  afx::postToLoop([path = *path] {
    // Looked up again when the posted call runs, because the application may be gone by then.
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) return;
    pApp->OpenDocumentFile(path.c_str());
    if (pApp->m_pMainWnd != nullptr && !pApp->m_pMainWnd->IsWindowVisible()) {
      pApp->m_pMainWnd->ShowWindow(pApp->m_nCmdShow == -1 ? SW_SHOWNORMAL : pApp->m_nCmdShow);
      pApp->m_pMainWnd->UpdateWindow();
    }
  });
  return TRUE;
}

//
// Wait cursor, file names, help.
//
void CWinApp::DoWaitCursor(int nCode) {
  // Calls nest, and the previous cursor is saved only on the step from 0 to 1. The calls 1, 1, -1,
  // -1 give the counts 1, 2, 1, 0: the wait cursor stays through the third call, and the fourth
  // puts the saved cursor back.
  m_nWaitCursorCount += nCode;
  if (m_nWaitCursorCount > 0) {
    HCURSOR hPrevious = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    if (nCode > 0 && m_nWaitCursorCount == 1) m_hcurWaitCursorRestore = hPrevious;
  } else {
    // One -1 too many must not leave a negative count, or the next 1 would not show the wait
    // cursor.
    m_nWaitCursorCount = 0;
    ::SetCursor(m_hcurWaitCursorRestore);
  }
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
  afx::FilePrompt prompt;
  prompt.title = AfxLoadString(nIDSTitle, bOpenFileDialog ? "Open" : "Save As").str();
  prompt.fileName = fileName.str();
  prompt.open = bOpenFileDialog != FALSE;
  prompt.flags = lFlags;
  // One filter per template (only pTemplate's when given), then all files.
  for (auto& t : m_templates) {
    if (pTemplate != nullptr && t.get() != pTemplate) continue;
    CString name, ext;
    if (!t->GetDocString(name, CDocTemplate::filterName) || !t->GetDocString(ext, CDocTemplate::filterExt) ||
        name.IsEmpty() || ext.IsEmpty())
      continue;
    // A template with the filter name Notes and the extension .txt adds "Notes|*.txt|". The first
    // one listed also gives the default extension, without its dot: "txt".
    prompt.filter += name.str() + "|*" + ext.str() + "|";
    if (prompt.defaultExt.empty()) prompt.defaultExt = ext.Mid(ext[0] == '.' ? 1 : 0).str();
  }
  prompt.filter += AfxLoadString(AFX_IDS_ALLFILTER, "All Files (*.*)").str() + "|*.*||";
  std::optional<std::string> chosen = afx::promptFileName(prompt);
  // On cancel fileName still holds the proposed name.
  if (!chosen) return FALSE;
  fileName = CString(*chosen);
  return TRUE;
}

void CWinApp::WinHelp(DWORD, UINT) {
  // The help file is the program's own (its path with .HLP); it opens in whatever the host
  // associates with it. A missing file, or one nothing can open, is reported.
  CString text = CString("Cannot find the help file ") + m_strHelpFilePath + ".";
  HWND hOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  if (::_access(m_strHelpFilePath, 0) == 0) {
    auto result = reinterpret_cast<std::uintptr_t>(
        ::ShellExecute(hOwner, "open", m_strHelpFilePath, "", "", SW_SHOWNORMAL));
    // ShellExecute reports success with a value above 32; lower values are error codes.
    if (result > 32) return;
    text = CString("Cannot open the help file ") + m_strHelpFilePath + ".";
  }
  ::MessageBox(hOwner, text, m_pszAppName, MB_OK | MB_ICONEXCLAMATION);
}

// NOTE: the host has no help engine that jumps to a context, so every help command opens the
// help file as a whole.
void CWinApp::OnHelp() { WinHelp(0, kHelpContext); }
void CWinApp::OnHelpIndex() { WinHelp(0, kHelpIndex); }
void CWinApp::OnHelpUsing() { WinHelp(0, kHelpHelpOnHelp); }
void CWinApp::OnContextHelp() { WinHelp(0, kHelpIndex); }

//
// Commands.
//
void CWinApp::OnFileNew() {
  // The NULL name asks for a new document and not for a file. Without templates the command does
  // nothing.
  if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  CString name;
  if (!DoPromptFileName(name, AFX_IDS_OPENFILE, kOfnHideReadOnly | kOfnFileMustExist, TRUE, nullptr)) return;
  OpenDocumentFile(name);
}

void CWinApp::OnAppExit() {
  // Closing goes through the main window's own WM_CLOSE handling, which can still keep the program
  // open.
  if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  if (m_recentFiles)
    m_recentFiles->UpdateMenu(pCmdUI);
  else
    pCmdUI->Enable(FALSE);
}

void CWinApp::OnOpenRecentFile(UINT nID) {
  if (!m_recentFiles) return;
  int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
  // The command range runs to ID_FILE_MRU_FILE16, whatever the length of the list, so the index is
  // checked against the list and empty entries are passed over.
  if (index < 0 || index >= m_recentFiles->GetSize() || (*m_recentFiles)[index].IsEmpty()) return;
  // A copy, so that changes to the list while the file opens do not alter the name in use.
  CString name = (*m_recentFiles)[index];
  // A file that cannot be opened any more leaves the list.
  if (OpenDocumentFile(name) == nullptr) m_recentFiles->Remove(index);
}

//
// Start of the program.
//
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return FALSE;
  // The host application has to be there before initFramework registers the program as a task.
  host::ensureApplication();
  pApp->initFramework(hInstance, lpCmdLine, nCmdShow);
  return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  if (!AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow)) return -1;
  CWinApp* pApp = AfxGetApp();
  if (!pApp->InitApplication() || !pApp->InitInstance()) {
    // InitInstance may have made the main window before it failed. It is destroyed here because
    // Run, whose loop would have served it, is not entered.
    if (pApp->m_pMainWnd != nullptr) pApp->m_pMainWnd->DestroyWindow();
    return pApp->Shutdown();
  }
  return pApp->Run();
}

int AfxMain(int argc, char** argv, const RESOURCES* pResources) {
  host::startPreloading();  // the font configuration is read while the first windows are made
  host::ensureApplication(argc, argv);
  if (pResources != nullptr) RegisterResources(kProgramInstance, pResources);
  // Static because m_lpCmdLine keeps a pointer into this buffer, and the application object can
  // outlive AfxMain. The program's own name is left out: the arguments a and b give "a b".
  static std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
  int rc = AfxWinMain(kProgramInstance, nullptr, commandLine.data(), SW_SHOWNORMAL);
  if (CWinApp* pApp = AfxGetApp()) pApp->releaseFramework();
  host::shutdownApplication();
  return rc;
}

//
// Strings and message boxes.
//
CString AfxLoadString(UINT nID, LPCSTR lpszDefault) {
  // Holds up to 1023 characters of the string. An empty resource string counts as missing and
  // gives lpszDefault.
  char buffer[1024] = {0};
  int n = ::LoadString(AfxGetResourceHandle(), nID, buffer, sizeof buffer);
  return n > 0 ? CString(buffer, n) : CString(lpszDefault);
}

BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep) {
  rString.Empty();
  if (lpszFullString == nullptr) return FALSE;
  const char* p = lpszFullString;
  // Steps past iSubString separators. With a comma as chSep, field 1 of "a,b,c" is "b" and field 3
  // returns FALSE. In "a,,c" field 1 is empty but present, so the result is TRUE.
  for (; iSubString > 0; --iSubString) {
    p = std::strchr(p, chSep);
    if (p == nullptr) return FALSE;
    ++p;
  }
  const char* end = std::strchr(p, chSep);
  rString = end ? CString(p, static_cast<int>(end - p)) : CString(p);
  return TRUE;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) {
  rString = CString(afx::formatString1(AfxLoadString(nIDS).str(), lpsz1));
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2) {
  std::string text = afx::formatString1(AfxLoadString(nIDS).str(), lpsz1);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The test on i + 1 keeps the look-ahead inside the text, so a % at the very end is copied as
    // it is. After a match the extra ++i steps over the 2. A NULL lpsz2 puts in nothing.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '2') {
      out += lpsz2 ? lpsz2 : "";
      ++i;
    } else {
      out += text[i];
    }
  }
  rString = CString(out);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  // The program's own string comes first, so a program can reword a framework prompt by defining a
  // string with the same ID.
  CString text = AfxLoadString(nIDPrompt, afx::promptText(nIDPrompt).c_str());
  return AfxMessageBox(text, nType, nIDHelp);
}
