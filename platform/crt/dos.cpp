// The C runtime's DOS services on DOS paths: _access, _mkdir and _dos_getdiskfree.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "crt/crt.h"
#include "crt/log_p.h"
#include "host/environment.h"
#include "host/guarded.h"

namespace crt {
Q_LOGGING_CATEGORY(lcCrt, "pelmora.crt", QtCriticalMsg)
}  // namespace crt

namespace {

// DOS's "invalid drive" error, what _dos_getdiskfree returns for a drive without a link.
constexpr unsigned kInvalidDrive = 15;

// The FAT figures DOS gives for a drive: 512-byte sectors, a power of two of them per cluster
// (from the host's block size up to 64) and at most 65535 clusters, so the product stays
// below 2 GB however large the drive is.
constexpr unsigned kBytesPerSector = 512;
constexpr unsigned kMaxSectorsPerCluster = 64;
constexpr std::uint64_t kMaxClusters = 65535;

diskfree_t dosFigures(std::uint64_t totalBytes, std::uint64_t freeBytes, std::uint64_t blockSize) {
  unsigned spc = 1;
  while (spc < kMaxSectorsPerCluster && std::uint64_t(spc) * kBytesPerSector < blockSize) spc *= 2;
  while (spc < kMaxSectorsPerCluster && totalBytes / (std::uint64_t(spc) * kBytesPerSector) > kMaxClusters)
    spc *= 2;
  const std::uint64_t cluster = std::uint64_t(spc) * kBytesPerSector;
  const std::uint64_t total = std::min(totalBytes / cluster, kMaxClusters);
  const std::uint64_t avail = std::min(freeBytes / cluster, total);
  return diskfree_t{static_cast<unsigned>(total), static_cast<unsigned>(avail), spc, kBytesPerSector};
}

}  // namespace

int _access(const char* path, int mode) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  // An empty name is no file, as DOS has it (not the current directory).
  if (!*path) {
    errno = ENOENT;
    return -1;
  }
  int how;
  switch (mode) {
    case 0:
      how = F_OK;
      break;
    case 2:
      how = W_OK;
      break;
    case 4:
      how = R_OK;
      break;
    case 6:
      how = R_OK | W_OK;
      break;
    default:
      errno = EINVAL;
      return -1;
  }
  return host::guarded(crt::lcCrt, crt::outOfMemory(-1), [&]() -> int {
    std::optional<std::string> host = host::toHostPath(path);
    if (!host) {
      errno = ENOENT;
      return -1;
    }
    return access(host->c_str(), how) == 0 ? 0 : -1;
  });
}

int _mkdir(const char* path) {
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  return host::guarded(crt::lcCrt, crt::outOfMemory(-1), [&]() -> int {
    std::optional<std::string> host = host::toHostPath(path);
    if (!host) {
      errno = ENOENT;
      return -1;
    }
    return mkdir(host->c_str(), 0777) == 0 ? 0 : -1;
  });
}

unsigned _dos_getdiskfree(unsigned drive, diskfree_t* diskspace) {
  if (!diskspace || drive > 26) {
    errno = EINVAL;
    return kInvalidDrive;
  }
  return host::guarded(crt::lcCrt, crt::outOfMemory(kInvalidDrive), [&]() -> unsigned {
    const char letter = drive == 0 ? host::currentDosDirectory()[0] : static_cast<char>('A' + drive - 1);
    std::optional<std::string> root = host::driveRoot(letter);
    struct statvfs vfs;
    if (!root || statvfs(root->c_str(), &vfs) != 0) {
      errno = EINVAL;
      return kInvalidDrive;
    }
    const std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    *diskspace = dosFigures(std::uint64_t(vfs.f_blocks) * unit, std::uint64_t(vfs.f_bavail) * unit, unit);
    return 0;
  });
}
