// The directory from which this test program runs as INSTALL.EXE: the setup program's own disk,
// where its script, bitmap, read-me and distribution files go (disk.cpp).
#pragma once

#include <string>

namespace installtest {

// Host path of the directory; empty when the program could not start from it.
const std::string& diskDir();

}  // namespace installtest
