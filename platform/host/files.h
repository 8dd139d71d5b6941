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

// Writes all of bytes to fd, through short and interrupted writes; false with errno otherwise
// (ENOSPC for a write that makes no progress).
bool writeAll(int fd, const std::string& bytes);

// One whole-file replacement, for every writer of the layer, the programs and the stand-ins.
// The new bytes go into an unnamed file in the directory of the file they replace (a hidden
// ".NAME.xxxxxx" one where the file system has no unnamed files) and take its place only once
// they are on the disk, the directory synced too: readers see the old file or the new one, and
// a writer killed half-way leaves nothing behind. The target is reached through symbolic links,
// as opening it would reach it, so a link stays a link and its target gets the bytes. What is
// there must be a regular file this process may open for writing: a directory (EISDIR), a
// device, a FIFO or a read-only file (EACCES) is refused and left as it is. The new file keeps
// the old one's permission bits; a new one gets 0666 less the umask, as a file created by open.
// Published only where nothing is, the new file takes the name only while no entry has it (links
// are not followed): of two writers making the same file one wins, and neither replaces it.
class FileReplacement {
 public:
  enum class Publish { Replacing, OnlyIfAbsent };
  explicit FileReplacement(const std::string& hostPath, Publish publish = Publish::Replacing);
  ~FileReplacement();  // a replacement not committed is dropped: the target stays as it was
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The new file to write, or -1 when it could not be made (error() says why).
  int fd() const { return fd_; }
  int error() const { return error_; }
  bool committed() const { return committed_; }
  // Syncs what was written, puts it in the target's place and syncs the directory; then
  // removes the stale hidden temporaries of the target that killed writers left. false (error()
  // says why, EEXIST when published only if absent and the name was taken) leaves the target as
  // it was. After a commit the descriptor is the file in place.
  bool commit();

 private:
  bool fail(int err);
  bool publish();

  Publish publish_;
  std::string target_, dir_, temp_;
  int fd_ = -1;
  int error_ = 0;
  bool committed_ = false;
};

// Replaces a host file with bytes through a FileReplacement: true means the new bytes are on the
// disk in its place; false, with errno set, that the file is as it was.
bool replaceFile(const std::string& hostPath, const std::string& bytes);

// Bounds that fit the formats read whole.
inline constexpr std::size_t kProfileLimit = 4u << 20;    // profiles and setup scripts
inline constexpr std::size_t kRegistryLimit = 16u << 20;  // REG.DAT
inline constexpr std::size_t kSmallFileLimit = 1u << 20;  // desktop entries, launchers, headers

}  // namespace host
