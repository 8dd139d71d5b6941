// The Windows directory the stand-in keeps its group files in.
#pragma once

#include <filesystem>
#include <string>

namespace peer {

struct WindowsDirectory {
  std::filesystem::path host;
  std::string dos;
};

// The Windows directory of the environment, on the host and as a DOS path; made if missing.
WindowsDirectory windowsDirectory();

}  // namespace peer
