// CFolderApp: start-up, icon metrics and the application's commands.
#include "pelmora/app/CFolderApp.h"

#include "afx/CSingleDocTemplate.h"
#include "kernel/kernel.h"
#include "pelmora/app/CAboutDlg.h"
#include "pelmora/app/CFolderFrame.h"
#include "pelmora/model/CFolderDoc.h"
#include "pelmora/res/resource.h"
#include "pelmora/view/CFolderView.h"
#include "shell/shell.h"

BEGIN_MESSAGE_MAP(CFolderApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_HELP_CONTENTS, CWinApp::OnHelpIndex)
ON_COMMAND(ID_HELP_INDEX, CWinApp::OnHelpIndex)
ON_COMMAND(ID_HELP_USING, CWinApp::OnHelpUsing)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
ON_COMMAND(ID_CONTEXT_HELP, CWinApp::OnContextHelp)
ON_COMMAND(ID_DEFAULT_HELP, CWinApp::OnHelpIndex)
END_MESSAGE_MAP()

// No application name: the framework takes the title from string AFX_IDS_APP_TITLE.
CFolderApp::CFolderApp() : CWinApp(nullptr) {}

BOOL CFolderApp::InitInstance() {
  m_hProgramIcon = ::LoadIcon(m_hInstance, MAKEINTRESOURCE(IDI_PROGRAM));
  m_hDocumentIcon = ::LoadIcon(m_hInstance, MAKEINTRESOURCE(IDI_DOCUMENT));
  m_hFileIcon = ::LoadIcon(m_hInstance, MAKEINTRESOURCE(IDI_FILE));

  // Dialogs look like windows, not like the framework's grey dialogs.
  SetDialogBkColor(::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOWTEXT));
  LoadStdProfileSettings();
  LoadIconMetrics();

  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CFolderDoc), RUNTIME_CLASS(CFolderFrame),
                                        RUNTIME_CLASS(CFolderView)));
  RegisterShellFileTypes();
  EnableShellOpen();

  // The command line is not read: a folder opened from File Manager arrives over DDE.
  OnFileNew();

  m_bShellMode = ::GetNumTasks() < 2;
  return TRUE;
}

int CFolderApp::ExitInstance() {
  for (HICON* phIcon : {&m_hProgramIcon, &m_hDocumentIcon, &m_hFileIcon}) {
    if (*phIcon != nullptr) ::DestroyIcon(*phIcon);
    *phIcon = nullptr;
  }
  return 0;
}

UINT CFolderApp::ExecuteErrorString(UINT nResult) {
  struct Message {
    UINT nResult;
    UINT nIDS;
  };
  static const Message kMessages[] = {
      {0, IDS_EXEC_OUT_OF_MEMORY}, {2, IDS_EXEC_FILE_NOT_FOUND}, {3, IDS_EXEC_PATH_NOT_FOUND},
      {5, IDS_EXEC_SHARING},       {8, IDS_EXEC_NO_MEMORY},      {10, IDS_EXEC_WINDOWS_VERSION},
      {11, IDS_EXEC_INVALID_EXE},  {12, IDS_EXEC_WRONG_OS},      {13, IDS_EXEC_DOS4},
      {14, IDS_EXEC_UNKNOWN_TYPE}, {15, IDS_EXEC_REAL_MODE},     {16, IDS_EXEC_SECOND_INSTANCE},
      {19, IDS_EXEC_COMPRESSED},   {20, IDS_EXEC_INVALID_DLL},   {21, IDS_EXEC_WIN32},
  };
  for (const Message& m : kMessages) {
    if (m.nResult == nResult) return m.nIDS;
  }
  return IDS_EXEC_UNKNOWN;
}

BOOL CFolderApp::ExecuteFile(CWnd* pParentWnd, LPCSTR lpszOperation, LPCSTR lpszFile, LPCSTR lpszParameters,
                             LPCSTR lpszDirectory, int nShowCmd) {
  DoWaitCursor(1);
  HWND hWndParent = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
  HINSTANCE hInstance =
      ::ShellExecute(hWndParent, lpszOperation, lpszFile, lpszParameters, lpszDirectory, nShowCmd);
  DoWaitCursor(-1);
  UINT nResult = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(hInstance));
  if (nResult > 32) return TRUE;

  CString strText = AfxLoadString(ExecuteErrorString(nResult));
  CString strCaption = AfxLoadString(IDS_OPEN_ERROR);
  ::MessageBox(hWndParent, strText, strCaption, MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}

void CFolderApp::LoadIconMetrics() {
  ::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(LOGFONT), &m_lfIconTitle, 0);
  ::SystemParametersInfo(SPI_ICONHORIZONTALSPACING, 0, &m_sizeIconSpacing.cx, 0);
  ::SystemParametersInfo(SPI_ICONVERTICALSPACING, 0, &m_sizeIconSpacing.cy, 0);
  // NOTE: a spacing below one pixel (IconSpacing=0 in WIN.INI) would leave the grid without
  // cells and its arithmetic dividing by zero; one pixel is the least a cell can be.
  if (m_sizeIconSpacing.cx < 1) m_sizeIconSpacing.cx = 1;
  if (m_sizeIconSpacing.cy < 1) m_sizeIconSpacing.cy = 1;
}

void CFolderApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}
