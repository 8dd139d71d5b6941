// CInstallWnd: reading the main window's keys, creating the backdrop and painting it.
#include "install/CInstallWnd.h"

#include "afx/CDC.h"
#include "afx/CGdiObject.h"
#include "afx/CWinApp.h"
#include "install/CInstallApp.h"
#include "install/res/resource.h"
#include "kernel/kernel.h"

// Puts up the backdrop behind the wizard. The constructor reads texts and font sizes from the
// script, loads the bitmap and then creates the window, in that order because the first painting
// needs them all. OnPaint draws the bitmap, the header and the footer from these members.
BEGIN_MESSAGE_MAP(CInstallWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// A missing key gives the default; a value is cut at 255 characters.
CString ReadMainWindowText(LPCSTR pszKey, LPCSTR pszDefault, LPCSTR pszScript) {
  char szValue[256];
  GetPrivateProfileString("Main Window", pszKey, pszDefault, szValue, sizeof szValue, pszScript);
  return szValue;
}

SHORT ReadMainWindowInt(LPCSTR pszKey, int nDefault, LPCSTR pszScript) {
  return static_cast<SHORT>(GetPrivateProfileInt("Main Window", pszKey, nDefault, pszScript));
}

}  // namespace

CInstallWnd::CInstallWnd() {
  auto* pApp = static_cast<CInstallApp*>(AfxGetApp());
  CString strScript = pApp->GetCompanionFile("INF");
  m_strWindowTitle = ReadMainWindowText("WindowTitle", "Application Installation", strScript);
  m_strHeaderText = ReadMainWindowText("HeaderText", "Application", strScript);
  m_nTitleFontSize = ReadMainWindowInt("TitleFontSize", 50, strScript);
  m_strFooterText = ReadMainWindowText("FooterText", "Copyright", strScript);
  m_nFooterFontSize = ReadMainWindowInt("FooterFontSize", 20, strScript);

  m_dib.Load(pApp->GetCompanionFile("BMP"));

  // The window class refers to this brush, so it is made before the class is registered.
  m_brBackground.CreateSolidBrush(GetSysColor(COLOR_APPWORKSPACE));
  LPCSTR pszClass =
      AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW), m_brBackground,
                          LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_INSTALL)));
  // Created with no size; as a borderless popup it fills the screen once shown maximized.
  CreateEx(0, pszClass, m_strWindowTitle, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
  ShowWindow(SW_SHOWMAXIMIZED);
  // Paints at once, without waiting for the message loop.
  UpdateWindow();
}

void CInstallWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(rect);
  rect.DeflateRect(10, 10);

  // Bottom left, and drawn first so that text lies over it. With the bottom edge at 470 and a
  // bitmap 100 high, the top is at 370.
  if (!m_dib.IsEmpty()) m_dib.Paint(&dc, CPoint(rect.left, rect.bottom - m_dib.Height()));

  int nOldMode = dc.SetBkMode(TRANSPARENT);
  CFont fontHeader, fontFooter;
  fontHeader.CreateFont(m_nTitleFontSize, 0, 0, 0, 700, TRUE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  fontFooter.CreateFont(m_nFooterFontSize, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                        "Times New Roman");

  CFont* pOldFont = dc.SelectObject(&fontHeader);
  dc.DrawText(m_strHeaderText, -1, rect, DT_NOPREFIX | DT_NOCLIP | DT_WORDBREAK);
  dc.SelectObject(&fontFooter);
  // DT_BOTTOM works only together with DT_SINGLELINE, so the footer does not wrap as the header
  // does.
  dc.DrawText(m_strFooterText, -1, rect, DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE | DT_BOTTOM | DT_RIGHT);

  dc.SetBkMode(nOldMode);
  // The fonts are destroyed before dc at the end of the function, and GDI should not delete a font
  // that is still selected.
  dc.SelectObject(pOldFont);
}

void CInstallWnd::PostNcDestroy() {
  CWinApp* pApp = AfxGetApp();
  // InitInstance tests this pointer before calling DestroyWindow. The object itself is not deleted
  // here, since the application's m_pInstallWnd owns it.
  if (pApp && pApp->m_pMainWnd == this) pApp->m_pMainWnd = nullptr;
}
