// CInstallApp: the installation sequence after the wizard: the macro directories, files,
// registration entries, Program Manager, read-me, success, the ExitRun program and the restart
// offer.
#include <chrono>

#include "afx/CFile.h"
#include "crt/crt.h"
#include "ddeml/ddeml.h"
#include "install/CAddItemEntry.h"
#include "install/CDeleteItemEntry.h"
#include "install/CInstallApp.h"
#include "install/CReadDlg.h"
#include "install/CRebootDlg.h"
#include "install/CRegEntry.h"
#include "install/CRestartDlg.h"
#include "install/CSetupFailedDlg.h"
#include "install/CSetupSection.h"
#include "install/CSetupSuccessDlg.h"
#include "install/res/resource.h"
#include "kernel/kernel.h"
#include "progman/CProgmanLink.h"
#include "shell/shell.h"
#include "user/user.h"

namespace {

// Carries out the installation once the wizard is done: RunInstallation finds the directories,
// copies files, writes registration entries and updates Program Manager, then shows the read-me
// and the success dialog, starts the exit program and offers a restart. The steps share the
// application's section list and directory members, and each step that walks the sections skips
// the unselected ones. SetupDirectories has to run first, ahead of the steps that call
// ExpandMacros.
constexpr DWORD kMaxReadme = 30000;
constexpr WORD kShowGroupCommand = 1;

// DdeInitialize demands a callback even from a client that only tests a connection, so this one
// answers everything with null.
HDDEDATA NoDdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return nullptr; }

// How long Program Manager has to start serving, and the pause between two attempts.
constexpr auto kProgmanStartup = std::chrono::seconds(10);
constexpr UINT kRetryPauseMs = 50;

// Lets the windows repaint for a while: a timer and a message loop that takes timer messages
// only, so input waits in the queue for the program's own loop.
void PauseRepainting(UINT uMilliseconds) {
  UINT_PTR idTimer = SetTimer(nullptr, 0, uMilliseconds, nullptr);
  if (idTimer == 0) return;
  MSG msg;
  while (GetMessage(&msg, nullptr, WM_TIMER, WM_TIMER)) {
    if (msg.hwnd == nullptr && msg.wParam == idTimer) break;
    DispatchMessage(&msg);
  }
  KillTimer(nullptr, idTimer);
}

// A program just started takes a moment before it serves its DDE service, where the classic
// WinExec returned only once the new task had started up; waits until Program Manager accepts a
// conversation, so the commands that follow are not lost. No attempt starts after 10 s, and one
// waits at most the layer's 1 s for a connection, so this ends within 11 s; windows repaint
// throughout (the DDE waits and the pauses between them).
void WaitForProgman() {
  DWORD idInst = 0;
  if (DdeInitialize(&idInst, &NoDdeCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return;
  HSZ hszProgman = DdeCreateStringHandle(idInst, "PROGMAN", CP_WINANSI);
  auto deadline = std::chrono::steady_clock::now() + kProgmanStartup;
  while (std::chrono::steady_clock::now() < deadline) {
    HCONV hConv = DdeConnect(idInst, hszProgman, hszProgman, nullptr);
    if (hConv) {
      DdeDisconnect(hConv);
      break;
    }
    PauseRepainting(kRetryPauseMs);
  }
  DdeFreeStringHandle(idInst, hszProgman);
  DdeUninitialize(idInst);
}

}  // namespace

void CInstallApp::RunInstallation() {
  SetupDirectories();
  // The chain stops at the first FALSE, and nothing already done is undone. WriteRegistration and
  // UpdateProgman return TRUE on every path, so it is InstallFiles that decides between success
  // and failure.
  if (InstallFiles() && WriteRegistration() && UpdateProgman()) {
    ShowReadme();
    ShowSetupSuccess();
    RunExitProgram();
    OfferRestart();
    return;
  }
  ShowSetupFailed();
}

void CInstallApp::SetupDirectories() {
  char szPath[_MAX_PATH], szDrive[_MAX_DRIVE], szDir[_MAX_DIR];
  GetModuleFileName(m_hInstance, szPath, sizeof szPath);
  _splitpath(szPath, szDrive, szDir, nullptr, nullptr);
  // Joining only drive and directory drops the program's name: "A:\SETUP.EXE" leaves "A:\".
  _makepath(szPath, szDrive, szDir, nullptr, nullptr);
  m_strSourceDir = NormalizeDir(szPath);
  GetWindowsDirectory(szPath, sizeof szPath);
  m_strWindowsDir = NormalizeDir(szPath);
  GetSystemDirectory(szPath, sizeof szPath);
  m_strSystemDir = NormalizeDir(szPath);
}

BOOL CInstallApp::WriteRegistration() {
  for (CSetupSection* pSection = GetFirstSection(); pSection; pSection = GetNextSection()) {
    if (!pSection->m_bSelected) continue;
    // RegSetValue sets the default value of the key and creates a missing key. The key is taken as
    // written; only the value has its macros expanded.
    for (CRegEntry* pReg = pSection->GetFirstRegEntry(); pReg; pReg = pSection->GetNextRegEntry())
      RegSetValue(HKEY_CLASSES_ROOT, pReg->m_strKey, REG_SZ, ExpandMacros(pReg->m_strValue), 0);
  }
  return TRUE;
}

BOOL CInstallApp::UpdateProgman() {
  // WinExec reports errors as values below 32. The files are in place by now, so the user is told
  // and the run still counts as a success, only without groups and items.
  if (WinExec("PROGMAN.EXE", SW_SHOW) < 32) {
    CString strText = AfxLoadString(IDS_CANNOT_LOAD_PROGMAN);
    MessageBeep(MB_ICONEXCLAMATION);
    ::MessageBox(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, strText, m_strMessageBoxTitle,
                 MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
  }
  // The stage is bounded: the start-up wait (at most 11 s), then for each command at most 1 s to
  // connect and the 1000 ms of its transaction. A Program Manager that is stopped or never serves
  // costs 11 s and about 1 s a command (connections fail or run out); windows repaint throughout.
  WaitForProgman();
  CProgmanLink link;
  for (CSetupSection* pSection = GetFirstSection(); pSection; pSection = GetNextSection()) {
    if (!pSection->m_bSelected) continue;
    // Deleting comes before creating, so a part that names the same group for both gets a fresh
    // one.
    if (!pSection->m_strDeleteGroup.IsEmpty()) link.DeleteGroup(pSection->m_strDeleteGroup);
    // A part without a group of its own adds no items; the parts after it still get theirs.
    if (pSection->m_strAddGroup.IsEmpty()) continue;
    // DeleteItem and AddItem name no group, so the group is created and shown before any item is
    // touched.
    link.CreateGroup(pSection->m_strAddGroup);
    link.ShowGroup(pSection->m_strAddGroup, kShowGroupCommand);
    // Old items go before new ones are added, so an item can be replaced under the same name.
    for (CDeleteItemEntry* pDel = pSection->GetFirstDeleteItem(); pDel; pDel = pSection->GetNextDeleteItem())
      link.DeleteItem(pDel->m_strItemName);
    for (CAddItemEntry* pAdd = pSection->GetFirstAddItem(); pAdd; pAdd = pSection->GetNextAddItem()) {
      CString strCommand = ExpandMacros(pAdd->m_strCommand);
      CString strIconPath = ExpandMacros(pAdd->m_strIconPath);
      CString strWorkDir = ExpandMacros(pAdd->m_strWorkDir);
      const CString& strName = pAdd->m_strItemName;
      WORD wIcon = static_cast<WORD>(pAdd->m_nIcon);
      // The last filled field decides how many arguments are sent. With a command and a name but
      // no icon path or directory, just those two go out and the icon number is dropped; an entry
      // with all four fields empty adds nothing.
      if (!strWorkDir.IsEmpty())
        link.AddItem(strCommand, strName, strIconPath, wIcon, strWorkDir);
      else if (!strIconPath.IsEmpty())
        link.AddItem(strCommand, strName, strIconPath, wIcon);
      else if (!strName.IsEmpty())
        link.AddItem(strCommand, strName);
      else if (!strCommand.IsEmpty())
        link.AddItem(strCommand);
    }
  }
  return TRUE;
}

void CInstallApp::ShowReadme() {
  CFile file;
  // The read-me is optional: when the file does not open, the step is skipped silently.
  if (!file.Open(GetCompanionFile("TXT"), CFile::modeRead)) return;
  try {
    DWORD dwLength = file.GetLength();
    if (dwLength > kMaxReadme) dwLength = kMaxReadme;
    CReadDlg dlg(m_strReadTitle, nullptr);
    // The two extra characters leave room for the terminator, which lands at index 30000 at most.
    LPSTR pszText = dlg.m_strText.GetBuffer(static_cast<int>(dwLength + 2));
    DWORD dwRead = file.ReadHuge(pszText, dwLength);
    pszText[dwRead] = '\0';
    // Takes the length up to the first '\0', so the terminator must be written before this call.
    dlg.m_strText.ReleaseBuffer();
    file.Close();
    dlg.DoModal();
  } catch (CException* e) {
    e->Delete();
    // Unlike Close, Abort does not throw.
    file.Abort();
  }
}

void CInstallApp::ShowSetupSuccess() {
  CSetupSuccessDlg dlg;
  dlg.DoModal();
}

void CInstallApp::ShowSetupFailed() {
  CSetupFailedDlg dlg;
  dlg.DoModal();
}

void CInstallApp::RunExitProgram() {
  CString strFile = ExpandMacros(m_strExitRun);
  if (strFile.IsEmpty()) return;
  char szDrive[_MAX_DRIVE], szDir[_MAX_DIR], szWorkDir[_MAX_PATH];
  _splitpath(strFile, szDrive, szDir, nullptr, nullptr);
  // The program starts in its own directory, taken from the expanded path.
  CString strWorkDir = CString(szDrive) + szDir;
  lstrcpy(szWorkDir, strWorkDir.Left(_MAX_PATH - 1));
  ShellExecute(nullptr, "open", strFile, nullptr, szWorkDir, SW_SHOW);
}

void CInstallApp::OfferRestart() {
  // Level 1 restarts Windows, level 2 reboots the machine, and any other value offers nothing.
  if (m_nRebootLevel == 1) {
    CRestartDlg dlg;
    if (dlg.DoModal() == IDOK) ExitWindows(EW_RESTARTWINDOWS, 0);
  } else if (m_nRebootLevel == 2) {
    CRebootDlg dlg;
    if (dlg.DoModal() == IDOK) ExitWindows(EW_REBOOTSYSTEM, 0);
  }
}
