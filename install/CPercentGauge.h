// CPercentGauge: a percentage bar drawn over a static control of a dialog: a framed white box
// whose done part is inverted, with the percentage in its middle.
#pragma once

#include "afx/CWnd.h"

class CPercentGauge : public CWnd {
 public:
  CPercentGauge() = default;

  // Shows n percent at once; values below 0 or above 100 are ignored.
  void SetPercent(int n);

  SHORT m_nPercent = 0;

 protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);

  DECLARE_MESSAGE_MAP()
};
