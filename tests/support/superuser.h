// Tests that need file modes to bind the superuser as they bind anyone: the suites run as root
// in containers, where a read-only file or directory would otherwise stop nothing.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

// While it lives, the calling thread works without the capabilities that let the superuser pass
// over file modes, so that a file's or a directory's mode binds the superuser as it binds anyone. They leave
// the effective set only and come back from the permitted set when it goes.
class ModesBindTheSuperuser {
 public:
  ModesBindTheSuperuser() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
      reduced[cap / 32].effective &= ~(1u << (cap % 32));
    dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~ModesBindTheSuperuser() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  ModesBindTheSuperuser(const ModesBindTheSuperuser&) = delete;
  ModesBindTheSuperuser& operator=(const ModesBindTheSuperuser&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool dropped_ = false;
};

}  // namespace testsupport
