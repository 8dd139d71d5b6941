// Files that are not regular files, for the readers that must refuse them at once: a FIFO with no
// writer (opening it blocks) and a link to /dev/zero (reading it never ends).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace testsupport {

struct SpecialFile {
  const char* name;
  void (*make)(const std::string& path);
};

inline void makeFifo(const std::string& path) {
  std::filesystem::remove(path);
  ::mkfifo(path.c_str(), 0666);
}

inline void makeZeroLink(const std::string& path) {
  std::filesystem::remove(path);
  std::filesystem::create_symlink("/dev/zero", path);
}

inline constexpr SpecialFile kSpecialFiles[] = {{"a FIFO without a writer", makeFifo},
                                                {"a link to /dev/zero", makeZeroLink}};

// Unblocks whoever waits to read a FIFO at path, after a grace time: a reader that waits is then
// let go (at end of file) instead of hanging the test, and is caught by its elapsed time.
class FifoRescue {
 public:
  explicit FifoRescue(std::string path, std::chrono::milliseconds after = std::chrono::milliseconds(3000))
      : thread_([this, path = std::move(path), after] {
          const auto until = std::chrono::steady_clock::now() + after;
          while (!done_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          struct stat st;
          if (::stat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return;
          for (int i = 0; i < 50 && !done_; ++i) {  // a writer opens only once a reader waits
            int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
              ::close(fd);
              std::this_thread::sleep_for(std::chrono::milliseconds(20));
              continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~FifoRescue() {
    done_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Runs work and returns how long it took.
template <class Work>
std::chrono::milliseconds timed(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace testsupport
