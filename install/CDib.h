// CDib: a device-independent bitmap loaded from a .BMP file and held as a packed DIB (header,
// colour table, bits) in movable global memory, painted with SetDIBitsToDevice.
#pragma once

#include "afx/CDC.h"
#include "afx/CObject.h"
#include "kernel/kernel.h"

class CDib : public CObject {
 public:
  CDib() = default;
  // Frees the bitmap.
  ~CDib() override;
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  // Reads a "BM" file into memory; FALSE when a bitmap is held already, the file cannot be
  // opened or read whole, is not a bitmap, or is larger than any bitmap the layer draws.
  BOOL Load(LPCSTR pszPath);
  // Draws the bitmap at its own size with its top-left corner at ptTopLeft; the result of
  // SetDIBitsToDevice (scan lines drawn), 0 when there is no bitmap.
  int Paint(CDC* pDC, CPoint ptTopLeft) const;

  BOOL IsEmpty() const { return m_hDIB == nullptr; }
  // Geometry from the header; 0 without a bitmap, or when the header does not fit in the
  // memory held.
  LONG Width() const;
  LONG Height() const;
  // Colour-table entries, and its size in bytes (4 per entry after a Windows header, 3 after
  // the older one).
  WORD NumColors() const;
  DWORD PaletteSize() const;

  HGLOBAL m_hDIB = nullptr;

 private:
  // The header's bytes and where the bits start; FALSE when header or colour table would reach
  // past the memory held, so nothing is read outside it.
  struct Layout {
    const BYTE* pHeader = nullptr;
    BOOL bWindows = FALSE;  // the 40-byte header; else the 12-byte older one
    DWORD dwBitsOffset = 0;
  };
  BOOL GetLayout(Layout& layout) const;
  void Free();
};
