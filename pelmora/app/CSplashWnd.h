// CSplashWnd: the modeless splash window shown when the main frame first appears; it closes
// itself after a number of one-second timer ticks.
#pragma once

#include "afx/CDialog.h"

class CSplashWnd : public CDialog {
 public:
  CSplashWnd() = default;
  ~CSplashWnd() override;

  // Creates the dialog from the template and, when that succeeds, starts timer 1 (1000 ms) with
  // nTicks ticks to go. The result of the creation.
  BOOL Create(UINT nIDTemplate, int nTicks, CWnd* pParent);

  BOOL OnInitDialog() override;

  int m_nTicks = 0;  // ticks left before the window closes

 protected:
  void OnTimer(UINT nIDEvent);
  // Button-face colours for the dialog and its controls, whatever the program's dialog colours.
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  HBRUSH m_hbrBackground = nullptr;  // one per splash window, deleted with it
};
