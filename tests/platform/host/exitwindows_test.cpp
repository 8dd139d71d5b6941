// ExitWindows with real task processes on the test's session bus. The calling program's own end
// is recorded instead of ending the test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "host/application.h"
#include "host/environment.h"
#include "host/task.h"
#include "kernel/kernel.h"
#include "tests/support/child_process.h"
#include "tests/support/support.h"
#include "user/user.h"

namespace fs = std::filesystem;

namespace {

class ExitWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::ensureApplication();
    ASSERT_TRUE(host::registerTask());
    host::setTaskHandlers(nullptr, [this](bool ending) { m_events += ending ? "end 1;" : "end 0;"; });
    host::setProcessEnder([this] { m_events += "ended;"; });
    m_dir = testsupport::makeTempDir("exit");
  }
  // A task process answering QueryEndSession with yes, no, or never (silent).
  std::unique_ptr<testsupport::ChildProcess> task(const std::string& answer) {
    const std::string log = m_dir + "/" + answer + std::to_string(m_count++);
    auto child = std::make_unique<testsupport::ChildProcess>(
        std::vector<std::string>{testsupport::binDir() + "/pelmora-test-task", "task", answer, log});
    EXPECT_EQ(child->readLine(), "ready");
    m_logs[child.get()] = log;
    return child;
  }
  std::string log(testsupport::ChildProcess* child) { return testsupport::readFile(m_logs[child]); }

  std::string m_events;
  std::string m_dir;
  int m_count = 0;
  std::map<testsupport::ChildProcess*, std::string> m_logs;
};

TEST_F(ExitWindowsTest, EveryTaskAgreesThenEveryTaskAndTheCallerEnd) {
  auto a = task("yes");
  auto b = task("yes");
  EXPECT_TRUE(ExitWindows(0, 0));
  EXPECT_EQ(a->wait(), 0);
  EXPECT_EQ(b->wait(), 0);
  EXPECT_EQ(log(a.get()), "query\nend 1\n");
  EXPECT_EQ(log(b.get()), "query\nend 1\n");
  EXPECT_EQ(m_events, "end 1;ended;");
  EXPECT_EQ(host::taskNames().value(), std::vector<std::string>());  // all gone, the caller too
}

TEST_F(ExitWindowsTest, ARefusalKeepsTheSessionAndTellsThoseWhoAgreed) {
  auto yes = task("yes");
  auto no = task("no");
  EXPECT_FALSE(ExitWindows(0, 0));
  EXPECT_EQ(m_events, "");
  EXPECT_TRUE(yes->running());
  EXPECT_TRUE(no->running());
  EXPECT_EQ(log(no.get()), "query\n");
  // Tasks are asked in name order; one asked before the refusal learns that the session goes on.
  const std::string y = log(yes.get());
  EXPECT_TRUE(y == "" || y == "query\nend 0\n") << y;
  EXPECT_EQ(host::taskNames().value().size(), 3u);
}

TEST_F(ExitWindowsTest, ATaskThatHasGoneNeedsNoAsking) {
  auto a = task("yes");
  const std::string name = "org.pelmora.Task.p" + std::to_string(a->pid());
  a.reset();  // killed, its name still listed a moment ago
  EXPECT_EQ(host::queryEndSession(name, 1000), true);
}

TEST_F(ExitWindowsTest, ATaskThatDoesNotAnswerInTimeKeepsTheSession) {
  host::setEndSessionTimeout(300);
  auto silent = task("silent");
  EXPECT_FALSE(ExitWindows(0, 0));
  EXPECT_EQ(m_events, "");
  EXPECT_TRUE(silent->running());
}

bool appears(const std::string& path) {
  for (int i = 0; i < 2000 && !fs::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(path);
}

// The shell and reboot commands come from SYSTEM.INI; each is a program started the DOS way.
TEST_F(ExitWindowsTest, RestartStartsTheShellAndRebootRunsTheRebootCommand) {
  const std::string mark = m_dir + "/started";
  const std::string script = *host::toHostPath("C:\\WINDOWS\\NEWSHELL.EXE");
  testsupport::writeFile(
      script, "#!/bin/sh\necho \"$1\" > '" + mark + ".tmp' && mv '" + mark + ".tmp' '" + mark + "'\n");
  chmod(script.c_str(), 0755);
  ASSERT_TRUE(WritePrivateProfileString("boot", "shell", "newshell.exe restart", "SYSTEM.INI"));
  ASSERT_TRUE(WritePrivateProfileString("boot", "reboot", "NEWSHELL reboot", "SYSTEM.INI"));

  auto a = task("yes");
  EXPECT_TRUE(ExitWindows(EW_RESTARTWINDOWS, 0));
  EXPECT_EQ(a->wait(), 0);
  ASSERT_TRUE(appears(mark));
  EXPECT_EQ(testsupport::readFile(mark), "restart\n");
  fs::remove(mark);

  EXPECT_TRUE(ExitWindows(EW_REBOOTSYSTEM, 0));
  ASSERT_TRUE(appears(mark));
  EXPECT_EQ(testsupport::readFile(mark), "reboot\n");
  EXPECT_EQ(m_events, "end 1;ended;end 1;ended;");
}

}  // namespace
