// Small file systems of a known size for tests: a tmpfs mounted in a mount namespace of the test
// process alone, so nothing outlives it. Needs root; tests that use them skip without it.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

// True once this process has mount points of its own.
inline bool privateMounts() {
  static const bool ok = geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
                         mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return ok;
}

// A tmpfs with the given mount options ("size=64k") and flags (MS_RDONLY) on dir, unmounted
// when the object goes.
class SmallDisk {
 public:
  SmallDisk(const std::string& dir, const std::string& options, unsigned long flags = 0) : m_dir(dir) {
    std::filesystem::create_directories(dir);
    m_mounted = privateMounts() && mount("tmpfs", dir.c_str(), "tmpfs", flags, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (m_mounted) umount2(m_dir.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return m_mounted; }
  const std::string& dir() const { return m_dir; }

 private:
  std::string m_dir;
  bool m_mounted = false;
};

}  // namespace testsupport
