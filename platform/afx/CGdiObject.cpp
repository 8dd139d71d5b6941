// CGdiObject, CFont and CBrush.
#include "afx/CGdiObject.h"

#include "afx/tempmap_p.h"

// Wraps GDI handles so that every creating call ends in Attach, which swaps the held object only
// when the new handle is not null. Detach empties the wrapper before a handle is handed over or
// deleted, so the destructor has nothing left to delete a second time.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  // A failed creation arrives here as null and leaves the current object in place, so a CFont
  // keeps its old font when CreateFont returns FALSE.
  if (hObject == nullptr) return FALSE;
  DeleteObject();
  m_hObject = hObject;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Detach runs first, so m_hObject is already null when the GDI call is made, whatever that call
  // returns.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
  return ::GetObject(m_hObject, nCount, lpObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
  return hObject == nullptr ? nullptr : afx::tempGdiObject(hObject);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirect(lpLogFont)); }

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
                       BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename) {
  return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                             cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                             lpszFacename));
}

CFont* CFont::FromHandle(HFONT hFont) { return hFont == nullptr ? nullptr : afx::tempFont(hFont); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }

CBrush* CBrush::FromHandle(HBRUSH hBrush) { return hBrush == nullptr ? nullptr : afx::tempBrush(hBrush); }
