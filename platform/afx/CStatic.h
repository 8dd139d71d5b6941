// CStatic: a static control (text, frame or icon).
#pragma once

#include "afx/CWnd.h"

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  CStatic() = default;

  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
  // An SS_ICON static shows the icon at its own size; the previous icon is returned.
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
};
