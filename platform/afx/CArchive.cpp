// CArchive: buffered little-endian values and counted strings over a CFile.
#include "afx/CArchive.h"

#include <algorithm>
#include <cstring>
#include <exception>

// Packs values into a memory buffer and moves that buffer to or from a CFile in blocks. When
// storing, the << operators end in Write, which fills m_buf until Flush empties it into the file;
// when loading, the >> operators draw on Read, which refills m_buf as it runs dry. Both directions
// share m_nCur, so one archive can only ever load or store. Errors leave as thrown
// CArchiveException pointers, and the buffer has at least 128 bytes whatever size is asked for.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile),
      m_nMode(nMode),
      m_nExceptions(std::uncaught_exceptions()),
      m_buf(static_cast<std::size_t>(std::max(nBufSize, 128))) {}

CArchive::~CArchive() {
  if (!m_pFile) return;
  // A count equal to the one at construction means no new exception is unwinding past the archive.
  // One made while another exception was already in flight therefore still flushes.
  if (IsStoring() && !(m_nMode & bNoFlushOnDelete) && std::uncaught_exceptions() == m_nExceptions) {
    try {
      // A destructor is noexcept by default, so an exception leaving it would end the program.
      Flush();
    } catch (CException* e) {
      e->Delete();
    }
  }
  Abort();
}

void CArchive::checkLoading() const {
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly);
}

void CArchive::checkStoring() const {
  if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  checkLoading();
  auto* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nMax && m_pFile) {
    // With a 4096-byte buffer holding 10 unread bytes, a request for 100 copies 10, refills and
    // copies 90. A request for 5000 copies 10 and reads the other 4990 directly into the caller's
    // memory.
    if (m_nCur == m_nMax) {
      // Large reads go straight to the file; small ones refill the buffer.
      if (nMax - done >= m_buf.size()) return done + m_pFile->Read(out + done, nMax - done);
      m_nCur = 0;
      m_nMax = m_pFile->Read(m_buf.data(), static_cast<UINT>(m_buf.size()));
      // Nothing more in the file: the loop ends and the caller gets the short count.
      if (m_nMax == 0) break;
    }
    std::size_t n = std::min<std::size_t>(m_nMax - m_nCur, nMax - done);
    std::memcpy(out + done, m_buf.data() + m_nCur, n);
    m_nCur += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  checkStoring();
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::generic);
  const auto* in = static_cast<const BYTE*>(lpBuf);
  // With 4000 of 4096 bytes waiting, 96 more still fit, but 200 more flush first. Flushing before
  // a direct write keeps the bytes in order.
  if (m_nCur + nMax > m_buf.size()) {
    Flush();
    if (nMax >= m_buf.size()) return m_pFile->Write(in, nMax);
  }
  std::memcpy(m_buf.data() + m_nCur, in, nMax);
  m_nCur += nMax;
}

void CArchive::Flush() {
  if (!IsStoring() || !m_pFile || m_nCur == 0) return;
  std::size_t n = m_nCur;
  // Reset before writing, so that if the write throws, a later Flush, such as the destructor's,
  // does not send the same bytes again.
  m_nCur = 0;
  m_pFile->Write(m_buf.data(), static_cast<UINT>(n));
}

void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

// Afterwards Read returns 0 bytes and Write throws, since both test m_pFile.
void CArchive::Abort() {
  m_pFile = nullptr;
  m_nCur = m_nMax = 0;
}

void CArchive::readExact(BYTE* p, UINT n) {
  if (Read(p, n) != n) AfxThrowArchiveException(CArchiveException::endOfFile);
}

// Lowest byte first: 0x1234 in 2 bytes becomes 0x34, 0x12. nBytes may be at most 4, the size of
// the local array.
void CArchive::writeLittleEndian(DWORD value, UINT nBytes) {
  BYTE bytes[4];
  for (UINT i = 0; i < nBytes; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
  Write(bytes, nBytes);
}

DWORD CArchive::readLittleEndian(UINT nBytes) {
  BYTE bytes[4];
  readExact(bytes, nBytes);
  DWORD value = 0;
  for (UINT i = 0; i < nBytes; ++i) value |= DWORD(bytes[i]) << (8 * i);
  return value;
}

CArchive& CArchive::operator<<(BYTE by) { return writeLittleEndian(by, 1), *this; }
CArchive& CArchive::operator<<(WORD w) { return writeLittleEndian(w, 2), *this; }
CArchive& CArchive::operator<<(SHORT n) { return writeLittleEndian(static_cast<WORD>(n), 2), *this; }
CArchive& CArchive::operator<<(LONG l) { return writeLittleEndian(static_cast<DWORD>(l), 4), *this; }
CArchive& CArchive::operator<<(DWORD dw) { return writeLittleEndian(dw, 4), *this; }

CArchive& CArchive::operator>>(BYTE& by) {
  checkLoading();
  by = static_cast<BYTE>(readLittleEndian(1));
  return *this;
}
CArchive& CArchive::operator>>(WORD& w) {
  checkLoading();
  w = static_cast<WORD>(readLittleEndian(2));
  return *this;
}
CArchive& CArchive::operator>>(SHORT& n) {
  checkLoading();
  // The cast restores the sign: -2 is stored as 0xFFFE and comes back as -2.
  n = static_cast<SHORT>(readLittleEndian(2));
  return *this;
}
CArchive& CArchive::operator>>(LONG& l) {
  checkLoading();
  l = static_cast<LONG>(readLittleEndian(4));
  return *this;
}
CArchive& CArchive::operator>>(DWORD& dw) {
  checkLoading();
  dw = readLittleEndian(4);
  return *this;
}

CArchive& operator<<(CArchive& ar, const CString& string) {
  int len = string.GetLength();
  // Checked before anything is written, so a refused string leaves no partial length in the
  // archive.
  if (len > 0xFFFF) AfxThrowArchiveException(CArchiveException::generic);
  // 255 itself needs the long form because 0xFF is the marker: length 254 is stored as FE, 255 as
  // FF FF 00 and 300 as FF 2C 01.
  if (len < 0xFF) {
    ar << static_cast<BYTE>(len);
  } else {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(len);
  }
  ar.Write(static_cast<LPCSTR>(string), static_cast<UINT>(len));
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& string) {
  BYTE by;
  ar >> by;
  UINT len = by;
  if (by == 0xFF) {
    WORD w;
    ar >> w;
    len = w;
  }
  // Filled as a local first, so the caller's string keeps its old value if the characters run out.
  CString s;
  LPSTR p = s.GetBufferSetLength(static_cast<int>(len));
  if (ar.Read(p, len) != len) AfxThrowArchiveException(CArchiveException::endOfFile);
  string = s;
  return ar;
}
