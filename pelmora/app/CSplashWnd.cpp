// CSplashWnd: creation, timing and colours of the splash window.
#include "pelmora/app/CSplashWnd.h"

#include "afx/CDC.h"

namespace {
// Lets a modeless dialog close itself: Create starts a timer, and OnTimer counts m_nTicks down and
// destroys the window at zero, which needs a running message loop.
constexpr UINT kSplashTimer = 1;
constexpr UINT kTickMs = 1000;
}  // namespace

BEGIN_MESSAGE_MAP(CSplashWnd, CDialog)
ON_WM_TIMER()
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSplashWnd::~CSplashWnd() {
  if (m_hbrBackground != nullptr) ::DeleteObject(m_hbrBackground);
}

BOOL CSplashWnd::Create(UINT nIDTemplate, int nTicks, CWnd* pParent) {
  BOOL bCreated = CDialog::Create(nIDTemplate, pParent);
  if (bCreated) {
    SetTimer(kSplashTimer, kTickMs);
    m_nTicks = nTicks;
  }
  return bCreated;
}

BOOL CSplashWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow(m_pParentWnd);
  return TRUE;
}

void CSplashWnd::OnTimer(UINT) {
  // With nTicks 2 the first tick leaves 1 and the second closes the window, after about two
  // seconds.
  if (--m_nTicks > 0) return;
  KillTimer(kSplashTimer);
  DestroyWindow();
}

HBRUSH CSplashWnd::OnCtlColor(CDC* pDC, CWnd*, UINT) {
  if (m_hbrBackground == nullptr) m_hbrBackground = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
  pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  pDC->SetBkMode(TRANSPARENT);
  return m_hbrBackground;
}

void CSplashWnd::OnDestroy() {
  CDialog::OnDestroy();
  if (m_hbrBackground != nullptr) ::DeleteObject(m_hbrBackground);
  // Cleared so that the destructor does not delete the brush again and OnCtlColor makes a new one
  // if needed.
  m_hbrBackground = nullptr;
}
