// The test program re-starts itself, before main, through a link named INSTALL.EXE in a fresh
// directory of its own, so that the setup program's code sees itself as INSTALL.EXE on a disk
// that this process alone uses (GetModuleFileName gives the path it was started by).
#include "tests/install/disk.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace installtest {
namespace {

std::string g_disk;

std::vector<std::string> ownArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string arg;
  while (std::getline(in, arg, '\0')) args.push_back(arg);
  return args;
}

void removeDisk() {
  std::error_code ec;
  fs::remove_all(g_disk, ec);
}

// Runs at start-up: the first start makes the disk and starts again through its link; the
// second knows its disk from the environment.
const bool g_started = [] {
  if (const char* disk = getenv("INSTALL_TEST_DISK")) {
    g_disk = disk;
    atexit(removeDisk);
    return true;
  }
  char tmpl[] = "/tmp/pelmora-install-disk-XXXXXX";
  if (!mkdtemp(tmpl)) return false;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  fs::path link = fs::path(tmpl) / "INSTALL.EXE";
  fs::create_symlink(self, link, ec);
  setenv("INSTALL_TEST_DISK", tmpl, 1);
  std::vector<std::string> args = ownArguments();
  if (args.empty()) args.push_back(link.string());
  args[0] = link.string();
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(link.c_str(), argv.data());
  return false;  // the exec failed: the tests run without a disk of their own
}();

}  // namespace

const std::string& diskDir() { return g_disk; }

}  // namespace installtest
