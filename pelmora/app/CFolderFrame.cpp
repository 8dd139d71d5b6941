// CFolderFrame: placement, splash, launching, the exit command and desktop-settings changes.
#include "pelmora/app/CFolderFrame.h"

#include <cstring>

#include "afx/CCmdUI.h"
#include "afx/CDocument.h"
#include "pelmora/app/CExitWindowsDlg.h"
#include "pelmora/app/CFolderApp.h"
#include "pelmora/res/resource.h"
#include "shell/shell.h"

// Runs the main window's life from message handlers. The first show message restores the saved
// placement and starts the splash window; the destroy message writes the placement back under the
// same profile keys. CFolderApp's m_bShellMode decides both what closing does and how the exit
// command reads, so the two agree. A change of the Desktop settings reloads the metrics in the
// application object before the document's views are told.
IMPLEMENT_DYNCREATE(CFolderFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CFolderFrame, CFrameWnd)
ON_WM_CLOSE()
ON_UPDATE_COMMAND_UI(ID_APP_EXIT, OnUpdateAppExit)
ON_COMMAND(ID_FILE_LAUNCH_FILEMANAGER, OnLaunchFileManager)
ON_COMMAND(ID_FILE_LAUNCH_PROGMAN, OnLaunchProgramManager)
ON_WM_DESTROY()
ON_WM_SHOWWINDOW()
ON_WM_WININICHANGE()
END_MESSAGE_MAP()

namespace {

constexpr char kWindowSection[] = "Window";
constexpr int kSplashTemplate = IDD_SPLASH;
constexpr int kSplashTicks = 2;

}  // namespace

// In shell mode the base class does not get the message, so a cancelled confirmation or save
// leaves the window open.
void CFolderFrame::OnClose() {
  if (!FolderApp()->m_bShellMode) {
    CFrameWnd::OnClose();
    return;
  }
  CloseSession();
}

void CFolderFrame::CloseSession() {
  CExitWindowsDlg dlg(this);
  if (dlg.DoModal() == IDCANCEL) return;
  if (!FolderApp()->SaveAllModified()) return;
  // Returns only when another program refused to end; the program then simply goes on.
  ::ExitWindows(0, 0);
}

void CFolderFrame::OnUpdateAppExit(CCmdUI* pCmdUI) {
  pCmdUI->SetText(AfxLoadString(FolderApp()->m_bShellMode ? IDS_EXIT_WINDOWS : IDS_EXIT));
}

void CFolderFrame::OnLaunchFileManager() {
  ::ShellExecute(m_hWnd, "open", "winfile.exe", "", "", SW_SHOWNORMAL);
}

void CFolderFrame::OnLaunchProgramManager() {
  ::ShellExecute(m_hWnd, "open", "progman.exe", "", "", SW_SHOWNORMAL);
}

void CFolderFrame::OnDestroy() {
  SavePlacement();
  CFrameWnd::OnDestroy();
}

void CFolderFrame::OnShowWindow(BOOL bShow, UINT nStatus) {
  CFrameWnd::OnShowWindow(bShow, nStatus);
  if (m_bPlacementRestored) return;
  // Set before RestorePlacement, because SetWindowPlacement can show the window and so bring this
  // message again.
  m_bPlacementRestored = TRUE;
  RestorePlacement();
  m_wndSplash.Create(kSplashTemplate, kSplashTicks, this);
}

void CFolderFrame::OnWinIniChange(LPCSTR lpszSection) {
  CFrameWnd::OnWinIniChange(lpszSection);
  // Only the exact name: "desktop" and other sections change nothing here.
  if (lpszSection == nullptr || std::strcmp(lpszSection, "Desktop") != 0) return;
  FolderApp()->LoadIconMetrics();
  // Hint 0 is neither kHintAll nor a position, since positions count from 1.
  if (CDocument* pDoc = GetActiveDocument()) pDoc->UpdateAllViews(nullptr, 0);
}

void CFolderFrame::RestorePlacement() {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  // The current placement supplies the default for each coordinate the profile lacks, so a first
  // start keeps the rectangle the window was created with.
  GetWindowPlacement(&wp);
  CWinApp* pApp = AfxGetApp();
  wp.showCmd = static_cast<WORD>(pApp->GetProfileInt(kWindowSection, "ShowCommand", 1));
  // The cast brings back negative coordinates from the unsigned profile value: 65528 becomes -8
  // again.
  wp.rcNormalPosition.left =
      static_cast<SHORT>(pApp->GetProfileInt(kWindowSection, "Left", wp.rcNormalPosition.left));
  wp.rcNormalPosition.top =
      static_cast<SHORT>(pApp->GetProfileInt(kWindowSection, "Top", wp.rcNormalPosition.top));
  wp.rcNormalPosition.right =
      static_cast<SHORT>(pApp->GetProfileInt(kWindowSection, "Right", wp.rcNormalPosition.right));
  wp.rcNormalPosition.bottom =
      static_cast<SHORT>(pApp->GetProfileInt(kWindowSection, "Bottom", wp.rcNormalPosition.bottom));
  SetWindowPlacement(&wp);
}

void CFolderFrame::SavePlacement() {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  // rcNormalPosition is the restored rectangle even while the window is maximised or minimised, so
  // its normal size is not lost.
  GetWindowPlacement(&wp);
  CWinApp* pApp = AfxGetApp();
  pApp->WriteProfileInt(kWindowSection, "ShowCommand", wp.showCmd);
  pApp->WriteProfileInt(kWindowSection, "Left", wp.rcNormalPosition.left);
  pApp->WriteProfileInt(kWindowSection, "Top", wp.rcNormalPosition.top);
  pApp->WriteProfileInt(kWindowSection, "Right", wp.rcNormalPosition.right);
  pApp->WriteProfileInt(kWindowSection, "Bottom", wp.rcNormalPosition.bottom);
}
