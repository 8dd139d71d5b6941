// Opening, copying and expanding the files behind LZEXPAND handles, and the handle table.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "host/environment.h"
#include "host/files.h"
#include "lzexpand/lzfile_p.h"

// Opens DOS paths as host files and copies one open file to another, expanding SZDD data on the
// way. LzFile::open translates the path, opens the descriptor and, for read-only access, checks
// the signature; a match creates a libmspack decompressor, whose header then makes copyTo expand
// rather than copy raw bytes. The handle table at the end shares each file between the map and
// running calls, so closing a handle leaves a copy in progress intact.
Q_LOGGING_CATEGORY(lcLzexpand, "pelmora.lzexpand", QtWarningMsg)

namespace lz {
namespace {

// The two signatures libmspack's SZDD decompressor knows: the Windows compression tool's, and
// the variant QBasic's setup used.
constexpr unsigned char kSzddSignature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr unsigned char kQbasicSignature[8] = {'S', 'Z', ' ', 0x88, 0xF0, 0x27, 0x33, 0xD1};

WORD dosErrorOf(int err) {
  switch (err) {
    case ENOENT:
      return 2;  // file not found
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;  // path not found
    case EMFILE:
    case ENFILE:
      return 4;  // too many open files
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return 5;  // access denied
    default:
      return 31;  // general failure
  }
}

int openFlagsOf(unsigned style) {
  unsigned access = style & 0x3;
  return O_CLOEXEC | (access == OF_WRITE ? O_WRONLY : access == OF_READWRITE ? O_RDWR : O_RDONLY);
}

void fillOfStruct(OFSTRUCT* of, const std::string& dosPath, const std::string& hostPath, WORD error) {
  if (!of) return;
  *of = OFSTRUCT{};
  of->cBytes = sizeof(OFSTRUCT);
  of->fFixedDisk = 1;
  of->nErrCode = error;
  // On failure there is no host path and the caller's own spelling is reported. At most 127
  // characters are copied, so the zeroed array keeps its terminator.
  std::string full = hostPath.empty() ? dosPath : host::toDosPath(hostPath).value_or(dosPath);
  std::size_t n = std::min(full.size(), std::size_t(OFS_MAXPATHNAME - 1));
  std::memcpy(of->szPathName, full.data(), n);
}

bool hasCompressedSignature(int fd) {
  unsigned char start[8];
  ssize_t got;
  // pread leaves the file offset alone, so a later plain copy still starts at byte 0. A file
  // shorter than 8 bytes cannot match and counts as plain.
  do got = ::pread(fd, start, sizeof start, 0);
  while (got < 0 && errno == EINTR);
  if (got != sizeof start) return false;
  return std::memcmp(start, kSzddSignature, 8) == 0 || std::memcmp(start, kQbasicSignature, 8) == 0;
}

bool writeAll(int fd, const char* data, std::size_t bytes) {
  while (bytes > 0) {
    // write may take only part of the data, so the loop goes on with the rest; a result of 0
    // counts as failure, which rules out spinning without progress.
    ssize_t put = ::write(fd, data, bytes);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    bytes -= static_cast<std::size_t>(put);
  }
  return true;
}

// Sizes above 0x7FFFFFFF are reported as that maximum, because a wrapped negative count would read
// as an LZERROR value.
LONG clampToLong(off_t n) { return static_cast<LONG>(std::min<off_t>(n, 0x7FFFFFFF)); }

}  // namespace

LzFile::~LzFile() {
  if (decompressor_) {
    if (header_) decompressor_->close(decompressor_, header_);
    mspack_destroy_szdd_decompressor(decompressor_);
  }
  if (replacement_) {
    if (!replacement_->committed() && !copyFailed_) replacement_->commit();
  } else if (fd_ >= 0) {
    ::close(fd_);
  }
}

std::unique_ptr<LzFile> LzFile::open(const std::string& dosPath, unsigned style, OFSTRUCT* of, int* error) {
  *error = HFILE_ERROR;
  std::optional<std::string> hostPath = host::toHostPath(dosPath);
  if (!hostPath) {
    fillOfStruct(of, dosPath, {}, 15);  // invalid drive
    return nullptr;
  }
  std::unique_ptr<LzFile> file(new LzFile);
  // A FIFO or device is refused at once, as an unreadable file is. A file to create is a
  // replacement of what is there, refused where opening that for writing would be.
  if (style & OF_CREATE) {
    file->replacement_ = std::make_unique<host::FileReplacement>(*hostPath);
    file->fd_ = file->replacement_->fd();
    errno = file->replacement_->error();
  } else {
    file->fd_ = host::openRegularFile(*hostPath, openFlagsOf(style), 0666);
  }
  if (file->fd_ < 0) {
    qCDebug(lcLzexpand) << "cannot open" << hostPath->c_str() << std::strerror(errno);
    fillOfStruct(of, dosPath, {}, dosErrorOf(errno));
    return nullptr;
  }
  unsigned access = style & 0x3;
  file->readable_ = access != OF_WRITE;
  file->writable_ = access != OF_READ || (style & OF_CREATE);
  fillOfStruct(of, dosPath, *hostPath, 0);
  // Only a file opened for reading alone is expanded; any other access sees the bytes as stored.
  if (access == OF_READ && !(style & OF_CREATE) && hasCompressedSignature(file->fd_)) {
    int result = file->readHeader();
    if (result != 0) {
      *error = result;
      return nullptr;
    }
  }
  return file;
}

int LzFile::readHeader() {
  mspack_system* system = mspackSystem();
  if (!system) return LZERROR_GLOBALLOC;
  decompressor_ = mspack_create_szdd_decompressor(system);
  if (!decompressor_) return LZERROR_GLOBALLOC;
  input_ = std::make_unique<BufferedFile>(fd_, BufferedFile::Mode::Read);
  // libmspack names files by string; here the pointer to the BufferedFile travels as that name, so
  // input_ must live as long as header_.
  header_ = decompressor_->open(decompressor_, reinterpret_cast<const char*>(input_.get()));
  if (header_) return 0;
  int err = decompressor_->last_error(decompressor_);
  qCDebug(lcLzexpand) << "compressed header refused, libmspack error" << err;
  return err == MSPACK_ERR_DATAFORMAT ? LZERROR_UNKNOWNALG
         : err == MSPACK_ERR_NOMEMORY ? LZERROR_GLOBALLOC
                                      : LZERROR_READ;
}

LONG LzFile::copyTo(LzFile& dest) {
  const LONG copied = compressed() ? expandTo(dest) : plainCopyTo(dest);
  return dest.completeReplacement(copied) ? copied : LZERROR_WRITE;
}

bool LzFile::completeReplacement(LONG copied) {
  if (!replacement_ || replacement_->committed()) return true;
  if (copied < 0 || copyFailed_) {  // a failed copy's bytes never take the file's place
    copyFailed_ = true;
    return copied < 0;  // the copy's own error stands
  }
  if (replacement_->commit()) return true;
  qCDebug(lcLzexpand) << "the copy could not take the file's place:" << std::strerror(replacement_->error());
  copyFailed_ = true;
  return false;
}

LONG LzFile::expandTo(LzFile& dest) {
  BufferedFile out(dest.fd_, BufferedFile::Mode::Write);
  out.setWriteLimit(header_->length);
  int err = decompressor_->extract(decompressor_, header_, reinterpret_cast<const char*>(&out));
  // What was expanded before a failure stays in the destination.
  bool flushed = out.flush();
  // Write trouble is tested first, after the flush, since buffered bytes may fail only then and a
  // full disk must not be blamed on the source.
  if (err == MSPACK_ERR_WRITE || out.failed() || !flushed) {
    qCDebug(lcLzexpand) << "writing the expansion failed:" << std::strerror(errno);
    return LZERROR_WRITE;
  }
  if (err == MSPACK_ERR_NOMEMORY) return LZERROR_GLOBALLOC;
  if (err != MSPACK_ERR_OK) return LZERROR_READ;
  // The compressed data must yield the length its header declares; a shorter expansion means a
  // damaged or truncated source and must not pass for a complete copy.
  if (out.written() < header_->length) {
    qCDebug(lcLzexpand) << "expansion ended after" << qint64(out.written()) << "of"
                        << qint64(header_->length);
    return LZERROR_READ;
  }
  return clampToLong(out.written());
}

LONG LzFile::plainCopyTo(LzFile& dest) {
  constexpr std::size_t kChunk = 1 << 20;
  std::unique_ptr<char[]> buffer(new char[kChunk]);
  off_t total = 0;
  for (;;) {
    ssize_t got = ::read(fd_, buffer.get(), kChunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LZERROR_READ;
    if (got == 0) break;
    if (!writeAll(dest.fd_, buffer.get(), static_cast<std::size_t>(got))) {
      qCDebug(lcLzexpand) << "writing the copy failed:" << std::strerror(errno);
      return LZERROR_WRITE;
    }
    total += got;
  }
  return clampToLong(total);
}

namespace {
std::mutex g_mutex;
std::map<HFILE, std::shared_ptr<LzFile>> g_handles;
HFILE g_nextHandle = 5;  // after the handles DOS gives every program
}  // namespace

HFILE addHandle(std::unique_ptr<LzFile> file) {
  std::lock_guard lock(g_mutex);
  // Numbers run from 5 to 0x7FFF, 32763 in all, and at most 0x7000 (28672) are in use, so the
  // search below finds a free one.
  if (g_handles.size() >= 0x7000) return HFILE_ERROR;
  while (g_handles.count(g_nextHandle)) g_nextHandle = g_nextHandle == 0x7FFF ? 5 : g_nextHandle + 1;
  HFILE handle = g_nextHandle;
  g_nextHandle = g_nextHandle == 0x7FFF ? 5 : g_nextHandle + 1;
  g_handles.emplace(handle, std::move(file));
  return handle;
}

std::shared_ptr<LzFile> findHandle(HFILE handle) {
  std::lock_guard lock(g_mutex);
  auto it = g_handles.find(handle);
  return it == g_handles.end() ? nullptr : it->second;
}

void removeHandle(HFILE handle) {
  std::shared_ptr<LzFile> file;  // destroyed outside the lock
  std::lock_guard lock(g_mutex);
  auto it = g_handles.find(handle);
  if (it == g_handles.end()) return;
  // Moving the pointer out first keeps erase from closing the file under the lock; a copy in
  // progress holds its own reference, and the last one closes it.
  file = std::move(it->second);
  g_handles.erase(it);
}

}  // namespace lz
