// CDib: loading a bitmap file into global memory and painting it.
#include "install/CDib.h"

#include <cstring>

#include "afx/CFile.h"
#include "gdi/gdi.h"

namespace {

// Files above this size are refused: no bitmap the layer draws (2^24 pixels of 32 bits) needs
// more, and a bound keeps a huge or endless file from being read into memory.
constexpr DWORD kMaxBitmapFile = 64u * 1024 * 1024 + 4096;
constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kWindowsHeaderSize = 40;
constexpr DWORD kCoreHeaderSize = 12;

// Copies the bytes out because a header field need not be aligned for T. It checks no bounds, so
// callers first make sure that the block reaches past p + sizeof(T).
template <typename T>
T ReadField(const BYTE* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

}  // namespace

CDib::~CDib() { Free(); }

// Clearing the handle lets Load run again and makes a second Free harmless.
void CDib::Free() {
  if (m_hDIB) GlobalFree(m_hDIB);
  m_hDIB = nullptr;
}

BOOL CDib::Load(LPCSTR pszPath) {
  if (m_hDIB) return FALSE;
  CFile file;
  if (!file.Open(pszPath, CFile::modeRead)) return FALSE;
  try {
    DWORD dwLength = file.GetLength();
    BYTE header[kFileHeaderSize];
    // A file shorter than its 14-byte header fails the read here, so the subtraction that gives
    // dwRest below cannot wrap round.
    if (dwLength > kMaxBitmapFile || file.Read(header, kFileHeaderSize) != kFileHeaderSize ||
        ReadField<WORD>(header) != 0x4D42) {
      file.Abort();
      return FALSE;
    }
    // The block is as long as the file although the file header is not kept; the last 14 bytes
    // stay zero.
    m_hDIB = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, dwLength);
    if (!m_hDIB) return FALSE;
    auto* pBits = static_cast<BYTE*>(GlobalLock(m_hDIB));
    DWORD dwRest = dwLength - kFileHeaderSize;
    DWORD dwRead = pBits ? file.ReadHuge(pBits, dwRest) : 0;
    GlobalUnlock(m_hDIB);
    // A failed lock counts as 0 bytes read and ends here too. A partly read bitmap is dropped, so
    // a handle left in m_hDIB means the whole file was read.
    if (dwRead < dwRest) {
      Free();
      return FALSE;
    }
    file.Close();
    return TRUE;
  } catch (CException* e) {
    e->Delete();
  }
  file.Abort();
  Free();
  return FALSE;
}

BOOL CDib::GetLayout(Layout& layout) const {
  if (!m_hDIB) return FALSE;
  DWORD dwSize = GlobalSize(m_hDIB);
  const auto* p = static_cast<const BYTE*>(GlobalLock(m_hDIB));
  GlobalUnlock(m_hDIB);  // movable memory stays where it is on this host
  if (!p || dwSize < 4) return FALSE;
  layout.pHeader = p;
  layout.bWindows = ReadField<DWORD>(p) == kWindowsHeaderSize;
  DWORD dwHeader = layout.bWindows ? kWindowsHeaderSize : kCoreHeaderSize;
  if (dwSize < dwHeader) return FALSE;
  DWORD dwTable = PaletteSize();
  // The check above keeps this subtraction from wrapping. With a 40-byte header and 256 colours
  // the table takes 1024 bytes, so the bits start at 1064 and the block must be larger than that.
  if (dwTable >= dwSize - dwHeader) return FALSE;  // the bits start inside the block
  // The bits are taken to follow the table directly; the offset stored in the file header went
  // with that header.
  layout.dwBitsOffset = dwHeader + dwTable;
  return TRUE;
}

LONG CDib::Width() const {
  Layout l;
  if (!GetLayout(l)) return 0;
  // Both headers keep the width at byte 4, but as 32 bits in the Windows header and 16 in the
  // older one, which moves the height from byte 8 to byte 6.
  return l.bWindows ? ReadField<LONG>(l.pHeader + 4) : ReadField<WORD>(l.pHeader + 4);
}

LONG CDib::Height() const {
  Layout l;
  if (!GetLayout(l)) return 0;
  return l.bWindows ? ReadField<LONG>(l.pHeader + 8) : ReadField<WORD>(l.pHeader + 6);
}

// GetLayout gets here through PaletteSize, so this method checks the block's size itself; calling
// GetLayout from it would recurse without end.
WORD CDib::NumColors() const {
  if (!m_hDIB) return 0;
  DWORD dwSize = GlobalSize(m_hDIB);
  const auto* p = static_cast<const BYTE*>(GlobalLock(m_hDIB));
  GlobalUnlock(m_hDIB);
  if (!p || dwSize < kCoreHeaderSize) return 0;
  WORD wBitCount;
  if (ReadField<DWORD>(p) == kWindowsHeaderSize) {
    if (dwSize < kWindowsHeaderSize) return 0;
    DWORD dwClrUsed = ReadField<DWORD>(p + 32);
    // A count given in the header goes before the one implied by the bit depth.
    if (dwClrUsed != 0) return static_cast<WORD>(dwClrUsed);
    wBitCount = ReadField<WORD>(p + 14);
  } else {
    wBitCount = ReadField<WORD>(p + 10);
  }
  switch (wBitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    // Other depths, such as 24 bits, hold colours in the pixels and need no table.
    default:
      return 0;
  }
}

DWORD CDib::PaletteSize() const {
  if (!m_hDIB) return 0;
  const auto* p = static_cast<const BYTE*>(GlobalLock(m_hDIB));
  GlobalUnlock(m_hDIB);
  BOOL bWindows = p && GlobalSize(m_hDIB) >= 4 && ReadField<DWORD>(p) == kWindowsHeaderSize;
  return static_cast<DWORD>(NumColors()) * (bWindows ? sizeof(RGBQUAD) : sizeof(RGBTRIPLE));
}

int CDib::Paint(CDC* pDC, CPoint ptTopLeft) const {
  Layout l;
  if (!GetLayout(l)) return 0;
  LONG cx = Width(), cy = Height();
  auto* pInfo = static_cast<BYTE*>(GlobalLock(m_hDIB));
  pDC->SetStretchBltMode(COLORONCOLOR);
  int nResult = pDC->SetDIBitsToDevice(ptTopLeft.x, ptTopLeft.y, static_cast<UINT>(cx), static_cast<UINT>(cy),
                                       0, 0, 0, static_cast<UINT>(cy), pInfo + l.dwBitsOffset,
                                       reinterpret_cast<const BITMAPINFO*>(pInfo), DIB_RGB_COLORS);
  GlobalUnlock(m_hDIB);
  return nResult;
}
