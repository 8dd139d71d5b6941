// Files read from the host, and replaced whole: opened without waiting, regular files only, read with a
// bound. Every read path of the layer (profiles, the registration database, documents, compressed files,
// icons) and of the programs and stand-ins goes through these, so a FIFO, a device or a link to
// one is refused at once, as an unreadable file is, and never stalls or exhausts the program.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace host {

// Opens a host file with open(2) flags (O_RDONLY, O_RDWR, O_CREAT...). The open itself never
// waits (O_NONBLOCK, cleared once open), and anything but a regular file is closed again: -1 with
// errno EACCES, the error of a file one may not read. A directory gives EISDIR. -1 with errno
// from open otherwise.
int openRegularFile(const std::string& hostPath, int flags, unsigned mode = 0666);

// Reads what is left of an open file, at most maxBytes: nothing with errno EFBIG when there is
// more, or with the read error.
std::optional<std::string> readBounded(int fd, std::size_t maxBytes);

// The whole content of a regular file of at most maxBytes; nothing with errno set otherwise
// (ENOENT and the like, EACCES for a FIFO or device, EFBIG for a longer file).
std::optional<std::string> readRegularFile(const std::string& hostPath, std::size_t maxBytes);

// Replaces a host file with bytes through a hidden temporary beside it, given mode, made durable
// and renamed over it: readers see the old file or the new one, never a part, and true means the
// new bytes are on the disk.
bool replaceFile(const std::string& hostPath, const std::string& bytes, unsigned mode);

// The permission bits of an existing file, else fallback (for a replacement that keeps them).
unsigned fileMode(const std::string& hostPath, unsigned fallback);

// Bounds that fit the formats read whole.
inline constexpr std::size_t kProfileLimit = 4u << 20;    // profiles and setup scripts
inline constexpr std::size_t kRegistryLimit = 16u << 20;  // REG.DAT
inline constexpr std::size_t kSmallFileLimit = 1u << 20;  // desktop entries, launchers, headers

}  // namespace host
