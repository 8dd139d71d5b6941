// Host files deep enough that their DOS paths reach a given length, for the callers whose path
// buffers are fixed.
#pragma once

#include <string>

#include "host/environment.h"
#include "tests/support/support.h"

namespace testsupport {

// A new file under dir whose DOS path (as drops and the file dialogs give it) has exactly
// `length` characters; dir's own DOS path must be well shorter than that.
inline std::string fileWithDosPathLength(const std::string& dir, std::size_t length) {
  std::string host = dir;
  std::size_t dos = host::toDosPath(dir)->size();
  while (dos + 60 < length) {
    host += "/DIRECTORY";
    dos += 10;
  }
  const std::size_t name = length - dos - 1;  // after the backslash
  return writeFile(host + "/" + std::string(name - 4, 'F') + ".TXT", "x");
}

}  // namespace testsupport
