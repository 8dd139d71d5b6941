// CInstallWnd: the setup program's main window, a borderless backdrop covering the screen with
// the script's header and footer texts and the setup disk's bitmap.
#pragma once

#include "afx/CGdiObject.h"
#include "afx/CString.h"
#include "afx/CWnd.h"
#include "install/CDib.h"

class CInstallWnd : public CWnd {
 public:
  // Reads the "Main Window" keys of the script, loads the bitmap beside the program, creates the
  // window and shows it maximized.
  CInstallWnd();
  ~CInstallWnd() override = default;

  CString m_strWindowTitle;
  CString m_strHeaderText;
  CString m_strFooterText;
  SHORT m_nTitleFontSize = 50;
  SHORT m_nFooterFontSize = 20;
  CDib m_dib;

 private:
  // The class background: made for this window's class and deleted with the window object.
  CBrush m_brBackground;

 protected:
  void OnPaint();
  // The application's main window pointer is cleared with the window, as the framework does.
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()
};
