// CFile: POSIX file descriptors behind the classic file object.
#include "afx/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "crt/crt.h"
#include "host/environment.h"
#include "host/files.h"

// Does file input and output on a POSIX descriptor kept in m_hFile, where hFileNull means not
// open. Open maps the DOS name to a host path and reports failure through its return value, while
// reading, writing, seeking and closing turn errno into a thrown CFileException that carries
// m_strFileName. Reads and writes loop over the system calls, so callers need not handle partial
// transfers. Rename and Remove work on names alone and need no open file.
IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// The low two bits choose the access mode, and a value of 3 falls to read-only. modeCreate alone
// empties an existing file; with modeNoTruncate it creates a missing file but keeps the contents
// of one already there. The share bits are dropped.
int openFlags(UINT nOpenFlags) {
  int flags = 0;
  switch (nOpenFlags & 3) {
    case CFile::modeWrite:
      flags |= O_WRONLY;
      break;
    case CFile::modeReadWrite:
      flags |= O_RDWR;
      break;
    default:
      flags |= O_RDONLY;
      break;
  }
  if (nOpenFlags & CFile::modeCreate) {
    flags |= O_CREAT;
    if (!(nOpenFlags & CFile::modeNoTruncate)) flags |= O_TRUNC;
  }
  return flags;
}

void fail(CFileException* pError, int nErrno, LPCSTR lpszFileName) {
  if (!pError) return;
  pError->m_cause = CFileException::ErrnoToException(nErrno);
  pError->m_lOsError = nErrno;
  pError->m_strFileName = lpszFileName;
}

std::string hostOrThrow(LPCSTR lpszFileName) {
  auto path = lpszFileName && *lpszFileName ? host::toHostPath(lpszFileName) : std::nullopt;
  if (!path) AfxThrowFileException(CFileException::badPath, -1, lpszFileName);
  return *path;
}

}  // namespace

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) {
  CFileException e;
  // The local exception only collects the cause; the one thrown is made with new, because catchers
  // call Delete() on it.
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, lpszFileName);
}

CFile::~CFile() { Abort(); }

// A file already open is closed first, even if the new open then fails. The name is stored before
// it is checked, so GetFilePath gives it after a failure too.
BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  Abort();
  m_strFileName = lpszFileName;
  // A name longer than the platform allows is a bad path, refused before it is mapped.
  const bool fits =
      lpszFileName && *lpszFileName && std::strlen(lpszFileName) < static_cast<std::size_t>(_MAX_PATH);
  auto path = fits ? host::toHostPath(lpszFileName) : std::nullopt;
  if (!path) {
    fail(pError, ENOENT, lpszFileName);
    if (pError) pError->m_cause = CFileException::badPath;
    return FALSE;
  }
  // A FIFO or device is refused as an unreadable file is; a directory as DOS refuses one.
  int fd = host::openRegularFile(*path, openFlags(nOpenFlags));
  if (fd < 0) {
    // EISDIR would map to badPath, so it becomes EACCES to give accessDenied.
    int err = errno == EISDIR ? EACCES : errno;
    fail(pError, err, lpszFileName);
    // A missing directory on the way is a bad path, as DOS reports it, not a missing file.
    struct stat dir;
    // For /c/docs/a.txt this is /c/docs/; a path without a slash gives npos + 1 = 0, hence an
    // empty parent, which skips the test.
    std::string parent = path->substr(0, path->find_last_of('/') + 1);
    if (pError && err == ENOENT && !parent.empty() && ::stat(parent.c_str(), &dir) != 0)
      pError->m_cause = CFileException::badPath;
    return FALSE;
  }
  m_hFile = fd;
  return TRUE;
}

void CFile::throwErrno(int nErrno) const { CFileException::ThrowErrno(nErrno, m_strFileName); }

UINT CFile::Read(void* lpBuf, UINT nCount) { return ReadHuge(lpBuf, nCount); }

DWORD CFile::ReadHuge(void* lpBuffer, DWORD dwCount) {
  auto* p = static_cast<char*>(lpBuffer);
  DWORD done = 0;
  while (done < dwCount) {
    ssize_t n = ::read(m_hFile, p + done, dwCount - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throwErrno(errno);
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) { WriteHuge(lpBuf, nCount); }

void CFile::WriteHuge(const void* lpBuffer, DWORD dwCount) {
  auto* p = static_cast<const char*>(lpBuffer);
  DWORD done = 0;
  while (done < dwCount) {
    ssize_t n = ::write(m_hFile, p + done, dwCount - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throwErrno(errno);
    // A write that takes nothing and reports no error would loop forever, so it counts as a full
    // disk.
    if (n == 0) throwErrno(ENOSPC);
    done += static_cast<DWORD>(n);
  }
}

LONG CFile::Seek(LONG lOff, UINT nFrom) {
  int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
  off_t pos = ::lseek(m_hFile, lOff, whence);
  if (pos < 0 || pos > std::numeric_limits<LONG>::max())
    AfxThrowFileException(CFileException::badSeek, pos < 0 ? errno : -1, m_strFileName);
  return static_cast<LONG>(pos);
}

DWORD CFile::GetPosition() const {
  off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
  if (pos < 0) throwErrno(errno);
  return static_cast<DWORD>(std::min<off_t>(pos, std::numeric_limits<DWORD>::max()));
}

DWORD CFile::GetLength() const {
  struct stat st;
  if (::fstat(m_hFile, &st) != 0) throwErrno(errno);
  return static_cast<DWORD>(std::min<off_t>(st.st_size, std::numeric_limits<DWORD>::max()));
}

void CFile::SetLength(DWORD dwNewLen) {
  if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0) throwErrno(errno);
}

void CFile::Flush() {
  // EINVAL means the descriptor does not support syncing and is not treated as a failure.
  if (m_hFile != hFileNull && ::fsync(m_hFile) != 0 && errno != EINVAL) throwErrno(errno);
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  int fd = m_hFile;
  // Cleared before closing: if the error throws, the object already counts as closed and the
  // destructor does not close the same number again.
  m_hFile = hFileNull;
  if (::close(fd) != 0 && errno != EINTR) throwErrno(errno);
}

void CFile::Abort() {
  if (m_hFile == hFileNull) return;
  ::close(m_hFile);
  m_hFile = hFileNull;
}

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName) {
  std::string from = hostOrThrow(lpszOldName), to = hostOrThrow(lpszNewName);
  // RENAME_NOREPLACE refuses an existing target, as DOS does, where rename would replace it.
  int rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && errno == EINVAL) {  // a file system without the flag
    struct stat st;
    // lstat also finds a symbolic link whose target is missing, so such a name counts as taken.
    if (::lstat(to.c_str(), &st) == 0) CFileException::ThrowErrno(EEXIST, lpszNewName);
    rc = ::rename(from.c_str(), to.c_str());
  }
  if (rc != 0) CFileException::ThrowErrno(errno, lpszOldName);
}

void CFile::Remove(LPCSTR lpszFileName) {
  std::string path = hostOrThrow(lpszFileName);
  if (::unlink(path.c_str()) != 0) CFileException::ThrowErrno(errno, lpszFileName);
}
