// CInstallApp: the start-up, which is the whole run of the setup program.
#include "install/CInstallApp.h"
#include "install/CInstallWnd.h"
#include "install/res/resource.h"
#include "kernel/kernel.h"
#include "user/user.h"

BOOL CInstallApp::InitInstance() {
  SetDialogBkColor(GetSysColor(COLOR_WINDOW), RGB(0, 0, 0));
  CString strScript = GetCompanionFile("INF");
  ReadParameters(strScript);
  m_pInstallWnd = std::make_unique<CInstallWnd>();
  m_pMainWnd = m_pInstallWnd.get();
  // A script that is there but cannot be read (past the bound of profile files, or unreadable)
  // would give every key its default and install nothing as if that were all: it is reported,
  // and the run ends as a failed reading of the sections does.
  BOOL bRead = IsProfileReadable(strScript) ? ReadSections(strScript)
                                            : ReportError(m_pMainWnd, IDS_CANNOT_READ_SCRIPT, strScript);
  if (bRead && RunWizard())
    RunInstallation();
  else
    ShowSetupFailed();
  if (m_pMainWnd) m_pMainWnd->DestroyWindow();
  // The window object goes with its window, while the layer that holds its brush still runs.
  m_pInstallWnd.reset();
  return TRUE;
}
