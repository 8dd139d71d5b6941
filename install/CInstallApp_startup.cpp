// CInstallApp: the start-up, which is the whole run of the setup program.
#include "install/CInstallApp.h"
#include "install/CInstallWnd.h"
#include "user/user.h"

BOOL CInstallApp::InitInstance() {
  SetDialogBkColor(GetSysColor(COLOR_WINDOW), RGB(0, 0, 0));
  CString strScript = GetCompanionFile("INF");
  ReadParameters(strScript);
  m_pInstallWnd = std::make_unique<CInstallWnd>();
  m_pMainWnd = m_pInstallWnd.get();
  if (ReadSections(strScript) && RunWizard())
    RunInstallation();
  else
    ShowSetupFailed();
  if (m_pMainWnd) m_pMainWnd->DestroyWindow();
  // The window object goes with its window, while the layer that holds its brush still runs.
  m_pInstallWnd.reset();
  return TRUE;
}
