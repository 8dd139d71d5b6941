// Test main: a private environment root and session bus per test process.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/support.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {
// Gives the test process a temporary root directory and a session bus of its own, then runs the
// tests. main sets the root and the environment first, then starts the bus, whose address joins
// that environment; after the run it stops the bus and removes the root unless told to keep it.
// makeTempDir and useNoBus build on the root, so they need main to have set it.
std::string g_root;
pid_t g_busPid = 0;

// The bus daemon is this process's child and ends with it (parent-death signal), so a test that
// aborts or is killed by its time-out leaves no daemon behind.
void startPrivateBus() {
  int out[2];
  if (pipe(out) != 0) return;
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // The socket lies in the test's own runtime directory, as the default session bus's does,
    // so the bus admits only this user.
    const std::string address = "--address=unix:path=" + g_root + "/bus";
    execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", address.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    return;
  }
  g_busPid = pid;
  FILE* p = fdopen(out[0], "r");
  char address[1024] = {0};
  if (p && fgets(address, sizeof address, p)) {
    address[strcspn(address, "\n")] = 0;
    setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
  }
  if (p) fclose(p);
}

void stopPrivateBus() {
  if (g_busPid > 0) {
    kill(g_busPid, SIGTERM);
    waitpid(g_busPid, nullptr, 0);
  }
  g_busPid = 0;
}
}  // namespace

const std::string& rootDir() { return g_root; }

std::string sourceDir() {
  const char* s = getenv("PELMORA_SOURCE_DIR");
  return s ? s : ".";
}

// A second call with the same name empties the directory again. The name must be relative: an
// absolute one would replace the root in the path, and remove_all would act there.
std::string makeTempDir(const std::string& name) {
  fs::path dir = fs::path(g_root) / "tmp" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

std::string writeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}

// A file that cannot be opened gives an empty string, not an exception.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void useNoBus() {
  std::string dead = "unix:path=" + g_root + "/no-such-bus";
  setenv("DBUS_SESSION_BUS_ADDRESS", dead.c_str(), 1);
}

}  // namespace testsupport

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing |= std::strstr(argv[i], "gtest_list_tests") != nullptr;
  testing::InitGoogleTest(&argc, argv);
  if (listing) return RUN_ALL_TESTS();

  char tmpl[] = "/tmp/pelmora-test-XXXXXX";
  if (!mkdtemp(tmpl)) return 2;
  testsupport::g_root = tmpl;
  setenv("PELMORA_ROOT", tmpl, 1);
  setenv("XDG_RUNTIME_DIR", tmpl, 1);
  // What the layer registers with the host desktop stays inside the test's root.
  setenv("XDG_DATA_HOME", (std::string(tmpl) + "/xdg-data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (std::string(tmpl) + "/xdg-config").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  unsetenv("XDG_CURRENT_DESKTOP");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("DISPLAY");
  testsupport::startPrivateBus();

  int rc = RUN_ALL_TESTS();

  testsupport::stopPrivateBus();
  std::error_code ec;
  if (!getenv("PELMORA_KEEP_ROOT")) fs::remove_all(testsupport::g_root, ec);
  return rc;
}
