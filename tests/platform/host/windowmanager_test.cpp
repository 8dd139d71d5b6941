// The session's window manager on a real bare X server: a shell task (a second process on the
// xcb platform) starts it, no program of the session counts it as a shell of the display, and it
// ends with the session.
#include "host/windowmanager.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/application.h"
#include "host/task.h"
#include "kernel/kernel.h"
#include "tests/support/child_process.h"
#include "tests/support/support.h"
#include "user/user.h"

namespace fs = std::filesystem;

namespace {

// The processes whose parent is the given one.
std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(e.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
      children.push_back(static_cast<pid_t>(std::stoi(name)));
  }
  return children;
}

bool processGone(pid_t pid) {
  for (int i = 0; i < 300; ++i) {
    if (!fs::exists("/proc/" + std::to_string(pid))) return true;
    usleep(10000);
  }
  return false;
}

class SessionWindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_xvfb = std::make_unique<testsupport::ChildProcess>(std::vector<std::string>{
        "/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    const std::string display = m_xvfb->readLine();
    if (display.empty()) GTEST_SKIP() << "Xvfb did not start";
    setenv("DISPLAY", (":" + display).c_str(), 1);
    // The server names its display a moment before it takes connections.
    m_x = xcb_connect(nullptr, nullptr);
    for (int i = 0; i < 200 && xcb_connection_has_error(m_x); ++i) {
      xcb_disconnect(m_x);
      usleep(10000);
      m_x = xcb_connect(nullptr, nullptr);
    }
    ASSERT_FALSE(xcb_connection_has_error(m_x));
    host::ensureApplication();
    host::setProcessEnder([this] { m_ended = true; });
  }
  void TearDown() override {
    if (m_x) xcb_disconnect(m_x);
    unsetenv("DISPLAY");
  }

  // Whether a window manager's check window answers on the display, as GetNumTasks looks for one.
  bool windowManagerRuns() {
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, sizeof name - 1, name), nullptr);
    const xcb_atom_t atom = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(a);
    auto windowOf = [&](xcb_window_t w) {
      xcb_get_property_reply_t* r =
          xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, w, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
      xcb_window_t v = XCB_WINDOW_NONE;
      if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        v = *static_cast<xcb_window_t*>(xcb_get_property_value(r));
      free(r);
      return v;
    };
    const xcb_window_t check = windowOf(xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root);
    return check != XCB_WINDOW_NONE && windowOf(check) == check;
  }
  bool waitForWindowManager() {
    for (int i = 0; i < 500; ++i) {
      if (windowManagerRuns()) return true;
      usleep(20000);
    }
    return false;
  }

  // The shell: alone on the bus and the display, it counts one task.
  std::unique_ptr<testsupport::ChildProcess> startShell() {
    auto shell = std::make_unique<testsupport::ChildProcess>(
        std::vector<std::string>{testsupport::binDir() + "/pelmora-test-task", "shell"});
    EXPECT_EQ(shell->readLine(), "1");
    EXPECT_EQ(shell->readLine(), "running");
    return shell;
  }

  std::unique_ptr<testsupport::ChildProcess> m_xvfb;
  xcb_connection_t* m_x = nullptr;
  bool m_ended = false;
};

TEST_F(SessionWindowManagerTest, TheShellStartsOneThatNoProgramCountsAndTheSessionEndsIt) {
  auto shell = startShell();
  ASSERT_TRUE(waitForWindowManager());
  const std::vector<pid_t> wm = childrenOf(shell->pid());
  ASSERT_EQ(wm.size(), 1u);
  // Another program of the session: the shell and itself, and no shell of the display's own.
  EXPECT_EQ(GetNumTasks(), 2u);
  EXPECT_FALSE(host::displayHasShell());

  EXPECT_TRUE(ExitWindows(0, 0));
  EXPECT_TRUE(m_ended);
  EXPECT_EQ(shell->wait(), 0);
  EXPECT_TRUE(processGone(wm.front()));
  EXPECT_FALSE(windowManagerRuns());
}

TEST_F(SessionWindowManagerTest, AnEmptyWmEntryStartsNone) {
  ASSERT_TRUE(WritePrivateProfileString("boot", "wm", "", "SYSTEM.INI"));
  auto shell = startShell();
  EXPECT_EQ(childrenOf(shell->pid()), std::vector<pid_t>());
  EXPECT_FALSE(windowManagerRuns());
}

TEST_F(SessionWindowManagerTest, AWindowManagerNotStartedByTheSessionCounts) {
  testsupport::ChildProcess openbox({"/usr/bin/openbox"});
  ASSERT_TRUE(waitForWindowManager());
  EXPECT_EQ(GetNumTasks(), 2u);  // this program and the display's shell
  auto other = std::make_unique<testsupport::ChildProcess>(
      std::vector<std::string>{testsupport::binDir() + "/pelmora-test-task", "shell"});
  EXPECT_EQ(other->readLine(), "2");  // not the shell: it starts nothing
  EXPECT_EQ(other->readLine(), "running");
  EXPECT_EQ(childrenOf(other->pid()), std::vector<pid_t>());
}

}  // namespace
