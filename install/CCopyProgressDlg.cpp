// CCopyProgressDlg: creating the Copying Files dialog and showing the copy's progress.
#include "install/CCopyProgressDlg.h"

#include "install/res/resource.h"

// Shows the modeless dialog and turns byte counts into gauge percentages; SetTotal has to come
// before SetDone, which measures against the stored total.
BOOL CCopyProgressDlg::Create(CWnd* pParent) {
  if (!CCenteredDlg::Create(IDD_COPY_PROGRESS, pParent)) return FALSE;
  ShowWindow(SW_SHOW);
  UpdateWindow();
  return TRUE;
}

BOOL CCopyProgressDlg::OnInitDialog() {
  CCenteredDlg::OnInitDialog();
  m_wndGauge.SubclassDlgItem(IDC_GAUGE, this);
  return TRUE;
}

void CCopyProgressDlg::OnCancel() { m_bContinue = FALSE; }

void CCopyProgressDlg::SetFileNames(LPCSTR pszSource, LPCSTR pszDest) {
  if (!m_hWnd) return;
  SetDlgItemText(IDC_SOURCE_FILE, pszSource);
  SetDlgItemText(IDC_DEST_FILE, pszDest);
}

void CCopyProgressDlg::SetTotal(LONG lTotal) {
  m_lTotal = lTotal;
  m_lDone = 0;
  if (m_wndGauge.m_hWnd) m_wndGauge.SetPercent(0);
}

void CCopyProgressDlg::SetDone(LONG lDone) {
  m_lDone = lDone;
  // Dividing first avoids overflowing a LONG with lDone * 100: a total of 1000 gives step 10, so
  // 255 done shows 25. Totals under 100 give step 0, shown as 0.
  LONG lStep = m_lTotal / 100;
  int nPercent = lStep != 0 ? static_cast<int>(lDone / lStep) : 0;
  if (m_wndGauge.m_hWnd) m_wndGauge.SetPercent(nPercent);
}
