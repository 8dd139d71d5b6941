// CFile: an unbuffered file on a DOS path (mapped to the host through the environment's drives).
#pragma once

#include "afx/CFileException.h"
#include "afx/CObject.h"
#include "afx/CString.h"

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    // NOTE: the host has no mandatory sharing; the share flags are accepted and not enforced.
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,  // files are never inherited by started programs anyway
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  enum { hFileNull = -1 };

  CFile() = default;
  // Attaches an open host file descriptor; the CFile closes it.
  explicit CFile(int hFile) : m_hFile(hFile) {}
  // Opens the file or throws a CFileException.
  CFile(LPCSTR lpszFileName, UINT nOpenFlags);
  // Closes the file if it is still open, ignoring errors.
  ~CFile() override;

  // FALSE on failure, with the cause in *pError when given.
  virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  // The bytes read; fewer than nCount only at the end of the file. Errors throw.
  virtual UINT Read(void* lpBuf, UINT nCount);
  DWORD ReadHuge(void* lpBuffer, DWORD dwCount);
  // Writes every byte or throws (disk full, error).
  virtual void Write(const void* lpBuf, UINT nCount);
  void WriteHuge(const void* lpBuffer, DWORD dwCount);

  // The new position from the start of the file.
  virtual LONG Seek(LONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
  virtual DWORD GetPosition() const;
  // Lengths beyond 32 bits read as 0xFFFFFFFF.
  virtual DWORD GetLength() const;
  virtual void SetLength(DWORD dwNewLen);

  // Writes the file's data through to the disk.
  virtual void Flush();
  // Closes the file; throws when the host reports an error on closing.
  virtual void Close();
  // Closes the file without reporting errors; nothing when it is not open.
  virtual void Abort();

  // Rename and remove DOS paths; both throw a CFileException on failure. Rename does not replace
  // an existing file.
  static void Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);
  static void Remove(LPCSTR lpszFileName);

  // The path the file was opened with.
  const CString& GetFilePath() const { return m_strFileName; }

  int m_hFile = hFileNull;

 protected:
  CString m_strFileName;

 private:
  [[noreturn]] void throwErrno(int nErrno) const;
};
