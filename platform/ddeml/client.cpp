// The client side: conversations and synchronous transactions, as method calls on the program's
// one session-bus connection. A call waits as the classic modal wait does: windows repaint and
// calls from other programs are served, input is held until the answer is in (user's
// SynchronousWait).
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <climits>

#include "ddeml/bus_p.h"
#include "ddeml/ddeml.h"
#include "ddeml/ddeml_p.h"
#include "ddeml/log_p.h"
#include "ddeml/state_p.h"
#include "host/dbus_p.h"
#include "host/text_p.h"
#include "user/syncwait_p.h"

namespace ddeml {

// Turns the client calls of DDE into blocking D-Bus method calls. DdeConnect derives a bus name
// from the service text, asks its owner to accept the topic and stores a conversation holding the
// peer that answered. DdeClientTransaction later looks that conversation up and passes a copy to
// execute or request, which send the topic along again. Failed replies become the last error of
// the instance, which the caller fetches through DdeGetLastError.
std::string busNameForService(std::string_view service) {
  if (service.empty()) return {};
  QString name = QStringLiteral("org.pelmora.Dde.") + host::busNameElement(service);
  if (name.size() > 255) return {};
  return name.toStdString();
}

namespace {

// A server that does not answer the connection at all (stopped, hung) must not hold the caller
// up: it gets the second the programs give each transaction, so a conversation never costs more
// than that before its transaction starts.
constexpr int kConnectTimeoutMs = 1000;

// A plain cast would turn values above INT_MAX negative, and Qt takes -1 as a request for its
// default time-out; 0x80000000 becomes INT_MAX instead.
int toQtTimeout(DWORD ms) { return ms > static_cast<DWORD>(INT_MAX) ? INT_MAX : static_cast<int>(ms); }

QDBusMessage call(const QString& service, const QString& method, const QList<QVariant>& args, int timeoutMs) {
  QDBusMessage msg = QDBusMessage::createMethodCall(service, kObjectPath, kInterface, method);
  msg.setArguments(args);
  msg.setAutoStartService(false);
  QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(msg, timeoutMs);
  // A call to the program's own service has been answered inside asyncCall, outside the wait.
  if (!pending.isFinished()) {
    user::SynchronousWait wait;
    QDBusPendingCallWatcher watcher(pending);
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, [&wait] { wait.finish(); });
    if (!pending.isFinished()) wait.run(timeoutMs);
    if (!pending.isFinished())
      return QDBusMessage::createError(QDBusError::Timeout, QStringLiteral("no answer in time"));
  }
  return pending.reply();
}

// Tests for a real reply, not for an error message, so a default-constructed message, as
// DdeConnect keeps when there is no bus, also counts as a failure.
bool isError(const QDBusMessage& reply) { return reply.type() != QDBusMessage::ReplyMessage; }

// The DDEML error a failed transaction leaves.
UINT transactionError(const QDBusMessage& reply, UINT timeoutError) {
  // QDBusError has no type of its own for these two names and would send both to the default case,
  // where a vanished server would look like a refused transaction.
  const QString name = reply.errorName();
  if (name == kNotProcessed) return DMLERR_NOTPROCESSED;
  if (name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) return DMLERR_SERVER_DIED;
  switch (QDBusError(reply).type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
      return timeoutError;
    case QDBusError::ServiceUnknown:
    case QDBusError::NoServer:
    case QDBusError::Disconnected:
      return DMLERR_SERVER_DIED;
    default:
      return DMLERR_NOTPROCESSED;
  }
}

HDDEDATA execute(Conversation conv, LPBYTE pData, DWORD cbData, DWORD timeout, DWORD* pdwResult) {
  QByteArray bytes;
  if (cbData == DDE_DATAHANDLE_LENGTH) {
    HDDEDATA hData = reinterpret_cast<HDDEDATA>(pData);
    DataHandle* d = findData(hData);
    if (!d) {
      setError(conv.instance, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    // The copy has to come before freeData, which erases the entry d points to. The handle is
    // consumed before the call is sent, so a failed transaction does not give it back.
    bytes = QByteArray(reinterpret_cast<const char*>(d->bytes.data()), static_cast<qsizetype>(d->size()));
    // A data handle handed to a transaction belongs to the module from now on.
    if (!d->appOwned) freeData(hData);
  } else if (pData) {
    bytes = QByteArray(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(cbData));
  }
  QDBusMessage reply = call(QString::fromStdString(conv.peer), QStringLiteral("Execute"),
                            {host::fromAnsi(conv.topic), bytes}, toQtTimeout(timeout));
  if (isError(reply)) {
    qCDebug(lcDdeml) << "execute failed:" << reply.errorName() << reply.errorMessage();
    setError(conv.instance, transactionError(reply, DMLERR_EXECACKTIMEOUT));
    return nullptr;
  }
  if (pdwResult) *pdwResult = DDE_FACK;
  return reinterpret_cast<HDDEDATA>(static_cast<std::uintptr_t>(TRUE));
}

HDDEDATA request(Conversation conv, HSZ hszItem, UINT wFmt, DWORD timeout, DWORD* pdwResult) {
  StringHandle* item = findString(hszItem);
  if (!item) {
    setError(conv.instance, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  // The text is needed again after the call to label the data, by when the handle may have been
  // freed.
  std::string itemText = item->text;
  // The server takes Request only with the signature ssu, so the format must travel as an unsigned
  // 32-bit integer.
  QDBusMessage reply =
      call(QString::fromStdString(conv.peer), QStringLiteral("Request"),
           {host::fromAnsi(conv.topic), host::fromAnsi(itemText), QVariant::fromValue(uint(wFmt))},
           toQtTimeout(timeout));
  const QList<QVariant> args = reply.arguments();
  // A successful reply with the wrong shape is refused as well; it has no error name, so it gets
  // DMLERR_NOTPROCESSED directly.
  if (isError(reply) || args.size() != 1 || args[0].typeId() != QMetaType::QByteArray) {
    qCDebug(lcDdeml) << "request failed:" << reply.errorName() << reply.errorMessage();
    setError(conv.instance,
             isError(reply) ? transactionError(reply, DMLERR_DATAACKTIMEOUT) : DMLERR_NOTPROCESSED);
    return nullptr;
  }
  const QByteArray data = args[0].toByteArray();
  if (pdwResult) *pdwResult = DDE_FACK;
  return makeData(conv.instance, reinterpret_cast<const BYTE*>(data.constData()),
                  static_cast<std::size_t>(data.size()), std::move(itemText), wFmt, false);
}

}  // namespace
}  // namespace ddeml

using namespace ddeml;

HCONV DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT pCC) {
  return guarded<HCONV>(nullptr, [&]() -> HCONV {
    if (!findInstance(idInst)) return nullptr;
    StringHandle* service = findString(hszService);
    StringHandle* topic = findString(hszTopic);
    // An unknown service handle ends as an empty name, the same as a text with no valid bus name,
    // so one test covers both.
    const std::string busName = service ? busNameForService(service->text) : std::string();
    if (busName.empty() || !topic) {
      setError(idInst, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    const std::string topicText = topic->text;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage reply;
    if (bus.isConnected()) {
      reply = call(QString::fromStdString(busName), QStringLiteral("Connect"), {host::fromAnsi(topicText)},
                   kConnectTimeoutMs);
    }
    const QList<QVariant> args = reply.arguments();
    if (isError(reply) || args.size() != 1 || !args[0].toBool()) {
      qCDebug(lcDdeml) << "no conversation with" << busName.c_str() << reply.errorName();
      setError(idInst, DMLERR_NO_CONV_ESTABLISHED);
      return nullptr;
    }
    // The conversation stays with the server that accepted it, also if the name changes hands.
    std::string peer = reply.service().isEmpty() ? busName : reply.service().toStdString();
    return makeConversation(Conversation{idInst, std::move(peer), topicText});
  });
}

// Only the local entry goes; the server is not told.
BOOL DdeDisconnect(HCONV hConv) {
  if (!findConversation(hConv)) return FALSE;
  freeConversation(hConv);
  return TRUE;
}

HDDEDATA DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                              DWORD dwTimeout, DWORD* pdwResult) {
  return guarded<HDDEDATA>(nullptr, [&]() -> HDDEDATA {
    Conversation* found = findConversation(hConv);
    if (!found) return nullptr;
    // A copy, so the transaction keeps its peer and topic even if the conversation is freed while
    // the call waits.
    const Conversation conv = *found;
    if (pdwResult) *pdwResult = 0;
    if (dwTimeout == TIMEOUT_ASYNC) {
      setError(conv.instance, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    switch (wType) {
      case XTYP_EXECUTE:
        return execute(conv, pData, cbData, dwTimeout, pdwResult);
      case XTYP_REQUEST:
        return request(conv, hszItem, wFmt, dwTimeout, pdwResult);
      default:
        setError(conv.instance, DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
  });
}
