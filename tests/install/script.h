// Setup scripts written as real files on drive C: of the test's environment.
#pragma once

#include <string>

#include "host/environment.h"
#include "tests/support/support.h"

namespace installtest {

// Writes text (lines separated by "\n", stored with CR LF) as the DOS file dosPath and returns
// dosPath.
inline std::string writeScript(const std::string& dosPath, const std::string& text) {
  std::string bytes;
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  testsupport::writeFile(host::toHostPath(dosPath).value(), bytes);
  return dosPath;
}

}  // namespace installtest
