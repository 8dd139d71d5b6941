// Tasks on the session bus: the registration every program makes, the end-of-session calls, and
// whether the display has a shell already.
#include "host/task.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "host/application.h"
#include "host/dbus_p.h"
#include "host/environment_p.h"
#include "host/windowmanager.h"

namespace host {
namespace {

// Makes the program a task on the session bus, answers the end-of-session calls sent to it, and
// sends the same calls to other tasks. registerTask serves one TaskObject under a name holding the
// process id, and its handleMessage leads to the handlers stored by setTaskHandlers. On the
// calling side, taskNames lists the tasks, queryEndSession asks one, and endSession tells them the
// outcome and, when ending, waits for their names to vanish. g_mutex guards the handlers, the
// ender, the timeout and the registered flag, and is released before a handler or the ender runs.
std::mutex g_mutex;
std::function<bool()> g_queryEndSession;
std::function<void(bool)> g_endSession;
std::function<void()> g_ender;
// In milliseconds. queryEndSession and endSession do not read it; they wait as long as their own
// argument says.
int g_timeoutMs = 30000;
bool g_registered = false;

const char* kIntrospection =
    "  <interface name=\"org.pelmora.Task\">\n"
    "    <method name=\"QueryEndSession\"><arg type=\"b\" direction=\"out\"/></method>\n"
    "    <method name=\"EndSession\"><arg name=\"ending\" type=\"b\" direction=\"in\"/></method>\n"
    "  </interface>\n";

// The application object is ensured first, as Qt's bus connections depend on it.
QDBusConnection bus() {
  ensureApplication();
  return QDBusConnection::sessionBus();
}

// The handler is copied under the lock and called outside it, since one that calls setTaskHandlers
// would otherwise deadlock on the non-recursive mutex. Without a handler the answer is true: the
// program does not object.
bool runQueryEndSession() {
  std::function<bool()> handler;
  {
    std::lock_guard lock(g_mutex);
    handler = g_queryEndSession;
  }
  return handler ? handler() : true;
}

// The session goes on: the program hears so. It ends: the program's handler, then its end.
void runEndSession(bool ending) {
  // endProgram calls the handler with true itself, so calling it here as well would tell the
  // program twice.
  if (ending) {
    endProgram();
    return;
  }
  std::function<void(bool)> handler;
  {
    std::lock_guard lock(g_mutex);
    handler = g_endSession;
  }
  if (handler) handler(false);
}

class TaskObject : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return QString::fromLatin1(kIntrospection); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    // A D-Bus call may leave out its interface, so an empty one is accepted. Returning false
    // leaves the message to Qt.
    if (!message.interface().isEmpty() && message.interface() != QLatin1String(kTaskInterface)) return false;
    const bool query = message.member() == QLatin1String("QueryEndSession") && message.signature().isEmpty();
    const bool end =
        message.member() == QLatin1String("EndSession") && message.signature() == QLatin1String("b");
    if (!query && !end) {
      connection.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no such method")));
      return true;
    }
    // Callers of another user id are refused, although the session bus keeps them out already.
    if (!callerIsSameUser(message, connection)) {
      connection.send(
          message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("not this user's task")));
      return true;
    }
    if (query) {
      // The handler runs before the reply is sent, so a slow one uses up the caller's timeout.
      connection.send(message.createReply(runQueryEndSession()));
      return true;
    }
    const bool ending = message.arguments().value(0).toBool();
    if (!ending) {
      runEndSession(false);
      connection.send(message.createReply());
      return true;
    }
    // The reply goes out before the program ends, from the event loop.
    connection.send(message.createReply());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { runEndSession(true); }, Qt::QueuedConnection);
    return true;
  }
};

// The session bus is the session: when it goes away (the user logged out, the bus a test or a
// session gave the program ended), so does the program, as at the end of the session. Without
// it a program started detached, as Program Manager is, would run on for ever with nobody able
// to reach it. The connection's state is read once a second: QtDBus reports the loss only so.
void endWhenTheBusEnds() {
  static QTimer* watch = nullptr;
  if (watch) return;
  watch = new QTimer(QCoreApplication::instance());  // lives as long as the program
  QObject::connect(watch, &QTimer::timeout, watch, [] {
    if (bus().isConnected()) return;
    qCDebug(lcHost) << "the session bus has gone: the session ends";
    watch->stop();
    endProgram();
  });
  watch->start(1000);
}

bool isSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

std::string taskName() { return std::string(kTaskNamePrefix) + "p" + std::to_string(getpid()); }

bool registerTask() {
  endOnTerminationSignals();
  std::lock_guard lock(g_mutex);
  if (g_registered) return true;
  QDBusConnection connection = bus();
  if (!connection.isConnected()) return false;
  static TaskObject* object = new TaskObject;  // lives as long as the program
  if (!connection.objectRegisteredAt(QString::fromLatin1(kTaskPath)) &&
      !connection.registerVirtualObject(QString::fromLatin1(kTaskPath), object)) {
    qCDebug(lcHost) << "cannot serve" << kTaskPath;
    return false;
  }
  g_registered = connection.registerService(QString::fromStdString(taskName()));
  if (g_registered) endWhenTheBusEnds();
  return g_registered;
}

void unregisterTask() {
  std::lock_guard lock(g_mutex);
  if (!g_registered) return;
  bus().unregisterService(QString::fromStdString(taskName()));
  g_registered = false;
}

void setTaskHandlers(std::function<bool()> queryEndSession, std::function<void(bool)> endSession) {
  std::lock_guard lock(g_mutex);
  g_queryEndSession = std::move(queryEndSession);
  g_endSession = std::move(endSession);
}

// Nothing means the bus could not be asked; an empty list means no task is registered. This
// program's own name is included once registerTask has succeeded.
std::optional<std::vector<std::string>> taskNames() {
  QDBusConnection connection = bus();
  if (!connection.isConnected()) return std::nullopt;
  QDBusReply<QStringList> reply = connection.interface()->registeredServiceNames();
  if (!reply.isValid()) return std::nullopt;
  std::vector<std::string> names;
  for (const QString& name : reply.value()) {
    if (name.startsWith(QLatin1String(kTaskNamePrefix))) names.push_back(name.toStdString());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool displayHasShell() {
  if (isSet("WAYLAND_DISPLAY") || isSet("XDG_CURRENT_DESKTOP")) return true;
  // x11HasForeignWindowManager is asked only when DISPLAY is set and not empty.
  return isSet("DISPLAY") && x11HasForeignWindowManager();
}

std::optional<bool> queryEndSession(const std::string& task, int timeoutMs) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(QString::fromStdString(task), QString::fromLatin1(kTaskPath),
                                     QString::fromLatin1(kTaskInterface), QStringLiteral("QueryEndSession"));
  QDBusMessage reply = bus().call(call, QDBus::Block, timeoutMs);
  // A task that ended meanwhile has nothing left to keep.
  if (reply.type() == QDBusMessage::ErrorMessage &&
      reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")) {
    return true;
  }
  // A timeout, another error or a reply that is not one boolean gives nothing, which callers can
  // tell from a refusal (false).
  if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("b"))
    return std::nullopt;
  return reply.arguments().value(0).toBool();
}

void endSession(const std::vector<std::string>& tasks, bool ending, int timeoutMs) {
  QDBusConnection connection = bus();
  // Started before the calls, so replies and endings share one allowance: of 5000 ms, replies that
  // take 2000 leave 3000 for the names to go.
  QDeadlineTimer deadline(timeoutMs);
  std::vector<QDBusPendingCall> pending;
  for (const std::string& task : tasks) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromStdString(task), QString::fromLatin1(kTaskPath),
                                       QString::fromLatin1(kTaskInterface), QStringLiteral("EndSession"));
    call << ending;
    // All calls go out before any is waited for, so the tasks work side by side and one slow task
    // does not delay the telling of the next.
    pending.push_back(connection.asyncCall(call, timeoutMs));
  }
  for (QDBusPendingCall& p : pending) p.waitForFinished();
  if (!ending) return;
  for (const std::string& task : tasks) {
    const QString name = QString::fromStdString(task);
    // An ending task replies before it ends, so the reply proves nothing; the loss of its bus name
    // does. A failed lookup yields false and counts as gone.
    while (!deadline.hasExpired() && connection.interface()->isServiceRegistered(name).value()) {
      QThread::msleep(10);
    }
  }
}

int endSessionTimeout() {
  std::lock_guard lock(g_mutex);
  return g_timeoutMs;
}

void setEndSessionTimeout(int ms) {
  std::lock_guard lock(g_mutex);
  g_timeoutMs = ms;
}

void endProgram() {
  std::function<void(bool)> handler;
  std::function<void()> ender;
  {
    std::lock_guard lock(g_mutex);
    handler = g_endSession;
    ender = g_ender;
  }
  // The handler comes first, while the session window manager has not yet been stopped. An ender
  // that returns makes endProgram return too; only without one does the process exit here.
  if (handler) handler(true);
  stopSessionWindowManager();
  if (ender) {
    ender();
    return;
  }
  // _exit skips the flushing of stdio that exit does, along with exit handlers and static
  // destructors, so buffered output is written out by hand.
  std::fflush(nullptr);
  _exit(0);
}

void setProcessEnder(std::function<void()> ender) {
  std::lock_guard lock(g_mutex);
  g_ender = std::move(ender);
}

}  // namespace host
