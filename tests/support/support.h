// What every test program has: its own environment root, a private session bus and Qt's
// offscreen platform, made by the shared test main before the first test runs.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The environment root of this test process (PELMORA_ROOT).
const std::string& rootDir();
// The source tree, for fixtures kept in it.
std::string sourceDir();
// A fresh, empty directory under the test's root.
std::string makeTempDir(const std::string& name);
// Writes bytes to a host file, making its directories; returns the path.
std::string writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
// The names in a host directory, hidden ones included, sorted.
std::vector<std::string> listDirectory(const std::string& dir);
// Points the session bus at an address nobody serves, for the "no bus" cases. Call it before
// the first use of the bus in the process.
void useNoBus();

}  // namespace testsupport
