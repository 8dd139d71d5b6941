// CDC, CPaintDC and CClientDC.
#include "afx/CDC.h"

#include "afx/CGdiObject.h"
#include "afx/CWnd.h"
#include "afx/tempmap_p.h"

// Wraps a device context handle and forwards drawing, attribute and mapping calls to the GDI
// functions of the same names, passing m_hDC. Attach and Detach only set and clear that handle;
// CPaintDC and CClientDC add ownership by obtaining it in the constructor and giving it back in
// the destructor. Selecting an object or changing an attribute returns the previous one, which
// callers use to restore the context when they finish.
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)

BOOL CDC::Attach(HDC hDC) {
  // A null handle is refused and leaves m_hDC as it was. A handle already held is overwritten
  // without being released.
  if (hDC == nullptr) return FALSE;
  m_hDC = hDC;
  return TRUE;
}

// The caller takes over the handle and with it the duty to release it.
HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = nullptr;
  return h;
}

CDC* CDC::FromHandle(HDC hDC) { return hDC == nullptr ? nullptr : afx::tempDC(hDC); }

// Returns a wrapper for the object that was selected before. Select that one back before deleting
// pObject's handle, as GDI objects must not be deleted while selected. Null changes nothing.
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  if (pObject == nullptr) return nullptr;
  return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject));
}
CFont* CDC::SelectObject(CFont* pFont) {
  if (pFont == nullptr) return nullptr;
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont->m_hObject)));
}
CBrush* CDC::SelectObject(CBrush* pBrush) {
  if (pBrush == nullptr) return nullptr;
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush->m_hObject)));
}
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
// An index without a stock object returns nullptr before the current selection is touched.
CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ h = ::GetStockObject(nIndex);
  return h == nullptr ? nullptr : CGdiObject::FromHandle(::SelectObject(m_hDC, h));
}

int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }
// Measures with the font selected in the context, so select the font before calling this.
CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
  SIZE size;
  ::GetTextExtentPoint(m_hDC, lpszString, nCount, &size);
  return CSize(size);
}
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }
CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old;
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CPoint CDC::GetViewportOrg() const {
  POINT p;
  ::GetViewportOrgEx(m_hDC, &p);
  return CPoint(p);
}
// Moves relative to the current origin and returns the old one: from (10, 10), an offset of (5,
// -3) gives (15, 7) and returns (10, 10).
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  POINT old;
  ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
  return CPoint(old);
}
CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old;
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CPoint CDC::GetWindowOrg() const {
  POINT p;
  ::GetWindowOrgEx(m_hDC, &p);
  return CPoint(p);
}
// Converts in place using the context's current mapping. In MM_TEXT with the viewport origin at
// (10, 20) and the window origin at (0, 0), device point (15, 25) becomes logical (5, 5).
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
namespace {
// Converts the top left and bottom right corners as two points. The corners are not reordered, so
// in a mapping mode whose y axis points up a device rectangle comes back with top greater than
// bottom.
template <class Convert>
void convertRect(HDC hDC, LPRECT r, Convert convert) {
  POINT p[2] = {{r->left, r->top}, {r->right, r->bottom}};
  convert(hDC, p, 2);
  *r = RECT{p[0].x, p[0].y, p[1].x, p[1].y};
}
}  // namespace

void CDC::DPtoLP(LPRECT lpRect) const { convertRect(m_hDC, lpRect, ::DPtoLP); }
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
void CDC::LPtoDP(LPRECT lpRect) const { convertRect(m_hDC, lpRect, ::LPtoDP); }
int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) {
  return ::TextOut(m_hDC, x, y, lpszString, nCount);
}
// lpRect is not const because with DT_CALCRECT the call writes the measured rectangle into it
// instead of drawing.
int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}
void CDC::FillRect(const RECT* lpRect, CBrush* pBrush) {
  ::FillRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(pBrush->m_hObject) : nullptr);
}
void CDC::FrameRect(const RECT* lpRect, CBrush* pBrush) {
  ::FrameRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(pBrush->m_hObject) : nullptr);
}
void CDC::InvertRect(const RECT* lpRect) { ::InvertRect(m_hDC, lpRect); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
void CDC::DrawFocusRect(const RECT* lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
int CDC::SetDIBitsToDevice(int x, int y, UINT cx, UINT cy, int xSrc, int ySrc, UINT uStartScan,
                           UINT cScanLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT fuColorUse) {
  return ::SetDIBitsToDevice(m_hDC, x, y, cx, cy, xSrc, ySrc, uStartScan, cScanLines, lpvBits, lpbmi,
                             fuColorUse);
}

// Meant for handling WM_PAINT: BeginPaint validates the update region, which stops further paint
// messages for it. The window handle is copied so that the destructor ends painting on the same
// window.
CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // EndPaint has released the handle, so it is cleared before the CDC base is destroyed.
  Detach();
}

// A null pWnd gives the context of the whole screen, as GetDC does for a null window.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
CClientDC::~CClientDC() {
  // Detach hands over the handle and clears m_hDC in one step, so the base part is left without a
  // released handle.
  if (m_hDC != nullptr) ::ReleaseDC(m_hWnd, Detach());
}
