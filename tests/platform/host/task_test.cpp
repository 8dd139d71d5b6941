// The task registration as clients nobody here wrote see it: gdbus calling the two methods.
#include "host/task.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/application.h"
#include "tests/support/open_bus.h"

namespace {

// Runs gdbus while this program's event loop serves the bus; its output, trimmed.
QString gdbus(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("gdbus"), args);
  EXPECT_TRUE(p.waitForStarted());
  while (p.state() != QProcess::NotRunning) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed() +
         QString::fromUtf8(p.readAllStandardError()).trimmed();
}

QStringList callArgs(const char* method, const QStringList& params = {}) {
  return QStringList{
             "call",          "--session",         "--dest",   QString::fromStdString(host::taskName()),
             "--object-path", "/org/pelmora/Task", "--method", QString("org.pelmora.Task.") + method} +
         params;
}

TEST(Task, AnswersQueryEndSessionAndEndSessionOnItsOwnThread) {
  host::ensureApplication();
  EXPECT_EQ(host::taskName(), "org.pelmora.Task.p" + std::to_string(getpid()));
  bool agree = false;
  std::vector<std::string> seen;
  host::setTaskHandlers(
      [&] {
        seen.push_back(
            QThread::currentThread() == QCoreApplication::instance()->thread() ? "query" : "query elsewhere");
        return agree;
      },
      [&](bool ending) { seen.push_back(ending ? "end 1" : "end 0"); });
  ASSERT_TRUE(host::registerTask());
  ASSERT_TRUE(host::registerTask());  // a second call changes nothing

  EXPECT_EQ(gdbus(callArgs("QueryEndSession")), "(false,)");
  agree = true;
  EXPECT_EQ(gdbus(callArgs("QueryEndSession")), "(true,)");
  EXPECT_EQ(gdbus(callArgs("EndSession", {"false"})), "()");
  QCoreApplication::processEvents();
  EXPECT_EQ(seen, (std::vector<std::string>{"query", "query", "end 0"}));

  // Ending runs the handler, then the process ender.
  int ended = 0;
  host::setProcessEnder([&] { ++ended; });
  EXPECT_EQ(gdbus(callArgs("EndSession", {"true"})), "()");
  QCoreApplication::processEvents();
  EXPECT_EQ(seen.back(), "end 1");
  EXPECT_EQ(ended, 1);

  EXPECT_TRUE(gdbus(callArgs("Reboot")).contains("UnknownMethod"));
  EXPECT_TRUE(gdbus({"introspect", "--session", "--dest", QString::fromStdString(host::taskName()),
                     "--object-path", "/org/pelmora/Task"})
                  .contains("QueryEndSession"));
  host::unregisterTask();
  EXPECT_FALSE(gdbus(callArgs("QueryEndSession")).contains("true"));
}

// What a session manager sends at logout, and a closing terminal: the program ends as the end of
// the session ends it, with nothing asked.
TEST(Task, TerminationSignalsEndTheProgramAsTheSessionDoes) {
  for (int signo : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signo);
    std::vector<std::string> seen;
    host::setTaskHandlers(
        [&] {
          seen.push_back("query");
          return true;
        },
        [&](bool ending) { seen.push_back(ending ? "end 1" : "end 0"); });
    host::setProcessEnder([&] { seen.push_back("ended"); });
    host::endOnTerminationSignals();
    host::registerTask();
    ASSERT_EQ(::raise(signo), 0);
    QDeadlineTimer deadline(5000);
    while (seen.empty() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"end 1", "ended"}));
  }
}

// A session manager that calls EndSession(true) and leaves without waiting for the reply
// (dbus-send --type=method_call) still ends the program: the call is read after it left the bus.
TEST(Task, EndsWhenTheSenderOfEndSessionLeftAtOnce) {
  host::ensureApplication();
  int ended = 0;
  host::setTaskHandlers(nullptr, nullptr);
  host::setProcessEnder([&] { ++ended; });
  ASSERT_TRUE(host::registerTask());
  const std::string command = "dbus-send --session --type=method_call --dest=" + host::taskName() +
                              " /org/pelmora/Task org.pelmora.Task.EndSession boolean:true";
  ASSERT_EQ(std::system(command.c_str()), 0);
  QElapsedTimer timer;
  timer.start();
  while (ended == 0 && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(ended, 1);
  host::unregisterTask();
}

// On a bus that other users may join, an EndSession whose sender left before it was read may be
// another user's: it is ignored; a QueryEndSession that waits for its answer is served.
TEST(Task, IgnoresAnEndSessionWhoseSenderLeftOnABusOtherUsersMayJoin) {
  testsupport::BusForEveryUser bus;
  ASSERT_FALSE(bus.address().empty());
  if (!testsupport::BusForEveryUser::anotherUser()) GTEST_SKIP() << "cannot run a command as another user";
  host::ensureApplication();
  int ended = 0;
  host::setTaskHandlers(nullptr, nullptr);
  host::setProcessEnder([&] { ++ended; });
  ASSERT_TRUE(host::registerTask());
  auto send = [](const std::string& how, const std::string& member) {
    return "dbus-send --session " + how + " --dest=" + host::taskName() +
           " /org/pelmora/Task org.pelmora.Task." + member;
  };
  ASSERT_EQ(
      testsupport::BusForEveryUser::runAsAnotherUser(send("--type=method_call", "EndSession boolean:true")),
      0);
  QProcess waiting;
  waiting.start("sh", {"-c", QString::fromStdString(send("--print-reply", "QueryEndSession"))});
  QElapsedTimer timer;
  timer.start();
  while (waiting.state() != QProcess::NotRunning && timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(waiting.exitCode(), 0) << waiting.readAllStandardError().toStdString();
  EXPECT_EQ(ended, 0);
  host::unregisterTask();
}

// A program whose session bus goes away (the session it ran in has ended) ends as at the end of
// the session, instead of running on where nobody can reach it.
TEST(Task, EndsWhenItsSessionBusGoes) {
  testsupport::BusForEveryUser bus;
  ASSERT_FALSE(bus.address().empty());
  host::ensureApplication();
  std::vector<std::string> seen;
  host::setTaskHandlers(nullptr, [&](bool ending) { seen.push_back(ending ? "end 1" : "end 0"); });
  host::setProcessEnder([&] { seen.push_back("ended"); });
  ASSERT_TRUE(host::registerTask());
  bus.stop();
  QElapsedTimer timer;
  timer.start();
  while (seen.empty() && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(seen, (std::vector<std::string>{"end 1", "ended"}));
}

}  // namespace
