// CInstallApp: the setup wizard: its step counter and the welcome, options and destination
// steps with the drive and space checks.
#include <cstdio>

#include "install/CDestinationDlg.h"
#include "install/CDiskSpaceDlg.h"
#include "install/CInstallApp.h"
#include "install/COptionsDlg.h"
#include "install/CSetupSection.h"
#include "install/CWelcomeDlg.h"
#include "install/res/resource.h"

// Leads the user through welcome, options and destination, using each dialog's result as the
// direction to move. IDC_CONTINUE goes one step on, IDC_BACK one step back but not below the
// first, and any other result ends the wizard with FALSE. Continuing from step 3 reaches step 4,
// which has no case and so means success. The choices stay in the sections and in m_strDestDir.
BOOL CInstallApp::RunWizard() {
  int nStep = 1;
  for (;;) {
    int nResult;
    switch (nStep) {
      case 1:
        nResult = DoWelcome();
        break;
      case 2:
        nResult = DoOptions();
        break;
      case 3:
        nResult = DoDestination();
        break;
      default:
        return TRUE;
    }
    if (nResult == IDC_CONTINUE)
      nStep++;
    else if (nResult == IDC_BACK)
      nStep = nStep > 1 ? nStep - 1 : 1;
    else
      return FALSE;
  }
}

int CInstallApp::DoWelcome() {
  CWelcomeDlg dlg;
  return dlg.DoModal();
}

int CInstallApp::DoOptions() {
  int nOptional = 0;
  for (CSetupSection* pSection = GetFirstSection(); pSection; pSection = GetNextSection()) {
    if (pSection->m_bOptional) nOptional++;
  }
  // A choice needs at least two optional parts; otherwise the step passes without a dialog and the
  // selection stays as it was.
  if (nOptional <= 1) return IDC_CONTINUE;
  COptionsDlg dlg;
  return dlg.DoModal();
}

namespace {

// The division drops the remainder: 1,999 bytes show as "1 KB".
CString FormatKilobytes(LONG lBytes) {
  char szText[32];
  std::snprintf(szText, sizeof szText, "%ld KB", static_cast<long>(lBytes / 1000));
  return szText;
}

}  // namespace

int CInstallApp::DoDestination() {
  CDestinationDlg dlg(m_pMainWnd);
  for (;;) {
    dlg.m_strPath = NormalizeDir(m_strDestDir);
    if (!dlg.m_strPath.IsEmpty() && dlg.m_strPath[dlg.m_strPath.GetLength() - 1] == ':')
      dlg.m_strPath += '\\';
    int nResult = dlg.DoModal();
    // Exit leaves before the typed path is stored; Back and Continue both keep it.
    if (nResult == IDC_EXIT) return IDC_EXIT;
    m_strDestDir = NormalizeDir(dlg.m_strPath);
    LONG lNeeded = GetSelectedSize();
    // GetFreeSpace looks at m_strDestDir, so the new path has to be stored first.
    LONG lFree = GetFreeSpace();
    if (nResult != IDC_CONTINUE) return nResult;
    if (lFree < 0) {
      CString strText = AfxLoadString(IDS_INVALID_DRIVE);
      CString strTitle = AfxLoadString(IDS_INVALID_DRIVE_TITLE);
      ::MessageBox(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, strText, strTitle,
                   MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    if (lFree >= lNeeded) return IDC_CONTINUE;
    CDiskSpaceDlg dlgSpace;
    dlgSpace.m_strNeeded = FormatKilobytes(lNeeded);
    dlgSpace.m_strAvailable = FormatKilobytes(lFree);
    // OK goes on in spite of the shortage; any other answer shows the destination dialog again
    // with the path just entered.
    if (dlgSpace.DoModal() == IDOK) return IDC_CONTINUE;
  }
}
