// DDE peers for tests, on the test's private session bus: the Program Manager stand-in of this
// build run as a child process, and a scripted DDE server on a bus connection of its own (in a
// thread of the test), which answers chosen texts or stays silent.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/application.h"
#include "tests/support/support.h"

extern char** environ;

namespace testsupport {

// The stand-in program of this build, which lands beside every test program.
inline std::string progmanProgram() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path() / "pelmora-progman").string();
}

// True once somebody owns the bus name (polled, at most timeoutMs).
inline bool waitForBusName(const QString& name, int timeoutMs = 10000) {
  host::ensureApplication();
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < timeoutMs) {
    if (bus && bus->isServiceRegistered(name).value()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

inline pid_t spawnProgram(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

// Waits for a child to end; its exit status, or -1 when it did not exit normally in time.
inline int waitForExit(pid_t pid, int timeoutMs = 10000) {
  for (int waited = 0; waited < timeoutMs; waited += 10) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// The stand-in, started on construction (serving once the constructor returns) and ended with
// the object. The journal records every execute string it receives (one line each).
class ProgmanPeer {
 public:
  explicit ProgmanPeer(bool withJournal = true) {
    std::vector<std::string> args;
    if (withJournal) {
      journal_ = rootDir() + "/progman-journal-" + std::to_string(++count()) + ".txt";
      args = {"--journal", journal_};
    }
    pid_ = spawnProgram(progmanProgram(), args);
    serving_ = pid_ > 0 && waitForBusName(QStringLiteral("org.pelmora.Dde.PROGMAN"));
  }
  ~ProgmanPeer() { stop(); }
  ProgmanPeer(const ProgmanPeer&) = delete;
  ProgmanPeer& operator=(const ProgmanPeer&) = delete;

  bool serving() const { return serving_; }
  pid_t pid() const { return pid_; }

  // Ends the program and waits until its bus name is free again.
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    for (int i = 0;
         i < 500 && bus && bus->isServiceRegistered(QStringLiteral("org.pelmora.Dde.PROGMAN")).value(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // The execute strings received so far, one per entry, as the journal writes them.
  std::vector<std::string> received() const {
    std::vector<std::string> lines;
    std::string text = readFile(journal_);
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }

 private:
  static int& count() {
    static int n = 0;
    return n;
  }

  std::string journal_;
  pid_t pid_ = 0;
  bool serving_ = false;
};

// A DDE server written directly on QtDBus, on a bus connection of its own served by a thread
// of its own, so the test's synchronous calls really travel over the bus. It accepts every
// topic, records executes, answers requests from a table, and when silent never answers an
// execute or request at all.
class ScriptedDdeServer {
 public:
  ScriptedDdeServer(const QString& busName, bool silent) : busName_(busName) {
    host::ensureApplication();
    object_.silent = silent;
    thread_.start();
    object_.moveToThread(&thread_);
    bus_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, busName));
    bus_->registerVirtualObject(QStringLiteral("/org/pelmora/Dde"), &object_);
    serving_ = bus_->registerService(busName);
  }
  ~ScriptedDdeServer() {
    bus_->unregisterService(busName_);
    bus_->unregisterObject(QStringLiteral("/org/pelmora/Dde"));
    bus_.reset();
    QDBusConnection::disconnectFromBus(busName_);
    thread_.quit();
    thread_.wait();
  }

  bool serving() const { return serving_; }
  void answer(const QString& item, const QByteArray& bytes) {
    QMutexLocker lock(&object_.mutex);
    object_.answers[item] = bytes;
  }
  std::vector<QByteArray> executes() const {
    QMutexLocker lock(&object_.mutex);
    return object_.executes;
  }
  // Work done on the server's thread before each answer to an execute or a request, as a slow
  // server spends its time (typing into the caller's windows, waiting for it to paint).
  void beforeAnswer(std::function<void()> work) {
    QMutexLocker lock(&object_.mutex);
    object_.beforeAnswer = std::move(work);
  }

 private:
  struct Object : QDBusVirtualObject {
    bool silent = false;
    mutable QMutex mutex;
    QMap<QString, QByteArray> answers;
    std::vector<QByteArray> executes;
    std::function<void()> beforeAnswer;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override {
      const QString member = call.member();
      if (member == QLatin1String("Connect")) return connection.send(call.createReply(true));
      std::function<void()> work;
      {
        QMutexLocker lock(&mutex);
        work = beforeAnswer;
      }
      if (work && !silent) work();
      QMutexLocker lock(&mutex);
      if (member == QLatin1String("Execute")) executes.push_back(call.arguments().value(1).toByteArray());
      if (silent) {
        call.setDelayedReply(true);  // and never reply
        return true;
      }
      if (member == QLatin1String("Execute")) return connection.send(call.createReply());
      const QString item = call.arguments().value(1).toString();
      if (!answers.contains(item)) {
        return connection.send(call.createErrorReply(QStringLiteral("org.pelmora.Dde.NotProcessed"), item));
      }
      return connection.send(call.createReply(QVariant(answers.value(item))));
    }
  };

  QString busName_;
  QThread thread_;
  Object object_;
  std::unique_ptr<QDBusConnection> bus_;
  bool serving_ = false;
};

}  // namespace testsupport
