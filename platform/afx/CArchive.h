// CArchive: a buffered stream of bytes over a CFile that either stores or loads. Integers are
// little-endian; strings use the counted form (one length byte below 255, else 0xFF and a
// 16-bit length, then the characters without a terminator). Running out of data while loading
// throws CArchiveException::endOfFile.
#pragma once

#include <vector>

#include "afx/CArchiveException.h"
#include "afx/CFile.h"
#include "afx/CString.h"

class CDocument;

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // lpBuf is accepted for compatibility; the archive keeps a buffer of its own.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  // Flushes what is left unless Close or Abort was called, bNoFlushOnDelete was given or an
  // exception is on its way out; errors of that last flush are lost, so callers that care call
  // Close.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  CFile* GetFile() const { return m_pFile; }

  // The bytes read, fewer than nMax at the end of the data; no exception for a short read.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Writes the buffered bytes to the file (storing).
  void Flush();
  // Flushes and detaches from the file; the file stays open.
  void Close();
  // Detaches without flushing.
  void Abort();

  CArchive& operator<<(BYTE by);
  CArchive& operator<<(WORD w);
  CArchive& operator<<(SHORT n);
  CArchive& operator<<(LONG l);
  CArchive& operator<<(DWORD dw);
  CArchive& operator>>(BYTE& by);
  CArchive& operator>>(WORD& w);
  CArchive& operator>>(SHORT& n);
  CArchive& operator>>(LONG& l);
  CArchive& operator>>(DWORD& dw);

  // The document being read or written, for the objects that need it.
  CDocument* m_pDocument = nullptr;

 private:
  void checkLoading() const;
  void checkStoring() const;
  void readExact(BYTE* p, UINT n);
  void writeLittleEndian(DWORD value, UINT nBytes);
  DWORD readLittleEndian(UINT nBytes);

  CFile* m_pFile;
  UINT m_nMode;
  int m_nExceptions;  // exceptions in flight when the archive was made
  std::vector<BYTE> m_buf;
  std::size_t m_nCur = 0;  // loading: next byte to hand out; storing: bytes waiting
  std::size_t m_nMax = 0;  // loading: bytes in the buffer
};

// Strings longer than 65535 characters cannot be stored in the counted form: storing one throws
// CArchiveException::generic instead of writing a length that would not match.
CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator>>(CArchive& ar, CString& string);
