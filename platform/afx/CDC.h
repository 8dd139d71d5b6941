// CDC: a thin wrapper of a device context, and its kinds for painting (CPaintDC) and for the
// client area (CClientDC).
#pragma once

#include "afx/CObject.h"
#include "afx/CPoint.h"
#include "afx/CRect.h"
#include "afx/CSize.h"
#include "afx/CString.h"
#include "gdi/gdi.h"
#include "user/user.h"

class CGdiObject;
class CFont;
class CBrush;
class CWnd;

class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)
 public:
  CDC() = default;
  // Deletes nothing: DCs of windows are released by CPaintDC and CClientDC.
  ~CDC() override = default;

  HDC m_hDC = nullptr;
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  BOOL Attach(HDC hDC);
  HDC Detach();
  // A wrapper of a DC owned elsewhere, deleted when the program is idle.
  static CDC* FromHandle(HDC hDC);

  // Objects: the previous object of that kind, as a temporary wrapper.
  CGdiObject* SelectObject(CGdiObject* pObject);
  CFont* SelectObject(CFont* pFont);
  CBrush* SelectObject(CBrush* pBrush);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  CGdiObject* SelectStockObject(int nIndex);

  // Attributes.
  int SetBkMode(int nBkMode);
  int GetBkMode() const;
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const;
  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const;
  int SetStretchBltMode(int nStretchMode);
  BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
  CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
  int GetDeviceCaps(int nIndex) const;

  // Mapping.
  int SetMapMode(int nMapMode);
  int GetMapMode() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  CPoint GetViewportOrg() const;
  CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CPoint SetWindowOrg(int x, int y);
  CPoint GetWindowOrg() const;
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
  void DPtoLP(LPRECT lpRect) const;
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
  void LPtoDP(LPRECT lpRect) const;
  int GetClipBox(LPRECT lpRect) const;

  // Drawing.
  BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
  int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  void FillRect(const RECT* lpRect, CBrush* pBrush);
  void FrameRect(const RECT* lpRect, CBrush* pBrush);
  void InvertRect(const RECT* lpRect);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(const RECT* lpRect) {
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  }
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
  void DrawFocusRect(const RECT* lpRect);
  int SetDIBitsToDevice(int x, int y, UINT cx, UINT cy, int xSrc, int ySrc, UINT uStartScan, UINT cScanLines,
                        const void* lpvBits, const BITMAPINFO* lpbmi, UINT fuColorUse);
};

// The DC of WM_PAINT: BeginPaint at construction, EndPaint at destruction.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps;

 protected:
  HWND m_hWnd;
};

// A DC of a window's client area: GetDC at construction, ReleaseDC at destruction.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};
