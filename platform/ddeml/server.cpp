// The server side: service names on the session bus and the object that turns incoming Connect,
// Execute and Request calls into XTYP_CONNECT, XTYP_EXECUTE and XTYP_REQUEST callbacks.
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QPointer>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

#include "ddeml/bus_p.h"
#include "ddeml/ddeml.h"
#include "ddeml/ddeml_p.h"
#include "ddeml/log_p.h"
#include "ddeml/state_p.h"
#include "host/dbus_p.h"
#include "host/environment.h"
#include "host/guarded.h"
#include "host/modal_p.h"
#include "host/text_p.h"

namespace ddeml {
namespace {

struct Service {
  DWORD instance = 0;
  std::string name;  // ANSI, as the server registered it
  QString busName;
};

// A topic a caller was allowed to talk about, and which instance accepted it. Execute and
// Request carry their topic, so a caller that skipped Connect is checked on its first call.
struct Accepted {
  QString sender;
  std::string topic;
  DWORD instance = 0;
};

std::vector<Service> g_services;
std::deque<Accepted> g_accepted;
constexpr std::size_t kAcceptedKept = 32;

uintptr_t callbackResult(HDDEDATA h) { return reinterpret_cast<uintptr_t>(h); }

// Offers the topic to each registered service in turn; the first instance whose callback
// accepts it serves the caller. NOTE: a call does not say which of the program's bus names it
// was addressed to, so a program serving several services answers for all of them.
DWORD offerConnection(const QString& sender, const std::string& topic, bool self) {
  const std::vector<Service> services = g_services;
  for (const Service& service : services) {
    Instance* inst = findInstance(service.instance);
    if (!inst || (inst->flags & CBF_FAIL_CONNECTIONS) || (self && (inst->flags & CBF_FAIL_SELFCONNECTIONS))) {
      continue;
    }
    PFNCALLBACK callback = inst->callback;
    HSZ hTopic = makeString(service.instance, topic);
    HSZ hService = makeString(service.instance, service.name);
    HDDEDATA result = callback(XTYP_CONNECT, 0, nullptr, hTopic, hService, nullptr, 0, self ? TRUE : FALSE);
    freeString(hTopic);
    freeString(hService);
    if (callbackResult(result) != 0 && findInstance(service.instance)) {
      g_accepted.push_front(Accepted{sender, topic, service.instance});
      if (g_accepted.size() > kAcceptedKept) g_accepted.pop_back();
      return service.instance;
    }
  }
  return 0;
}

DWORD acceptedInstance(const QString& sender, const std::string& topic, bool self) {
  for (const Accepted& a : g_accepted) {
    if (a.sender == sender && host::ansiCompareNoCase(a.topic, topic) == 0 && findInstance(a.instance)) {
      return a.instance;
    }
  }
  return offerConnection(sender, topic, self);
}

QDBusMessage notProcessed(const QDBusMessage& call, const char* why) {
  return call.createErrorReply(kNotProcessed, QString::fromLatin1(why));
}

QDBusMessage onConnect(const QDBusMessage& call, bool self) {
  const std::string topic = host::toAnsi(call.arguments().at(0).toString());
  return call.createReply(offerConnection(call.service(), topic, self) != 0);
}

// Runs an execute on the instance that accepted its topic; the reason it was refused, or nullptr.
const char* runExecute(DWORD id, const std::string& sender, const std::string& topic,
                       const QByteArray& bytes) {
  Instance* inst = findInstance(id);
  if (!inst) return "topic not served";
  if (inst->flags & CBF_FAIL_EXECUTES) return "executes refused";
  PFNCALLBACK callback = inst->callback;
  HCONV hConv = makeConversation(Conversation{id, sender, topic});
  HSZ hTopic = makeString(id, topic);
  HDDEDATA hData = makeData(id, reinterpret_cast<const BYTE*>(bytes.constData()),
                            static_cast<std::size_t>(bytes.size()), {}, 0, false);
  HDDEDATA result = callback(XTYP_EXECUTE, 0, hConv, hTopic, nullptr, hData, 0, 0);
  freeData(hData);
  freeString(hTopic);
  freeConversation(hConv);
  return (callbackResult(result) & DDE_FACK) ? nullptr : "command refused";
}

// An execute that arrives while the program is in a modal state (a dialog, a message box, a menu,
// a drag, a DDE wait of its own) is kept and carried out once that state has ended, so the code
// that ran the modal loop goes on with the state it had. NOTE: a kept execute is answered at once
// as taken, and its callback's refusal, should it come, is only logged. Holding the answer back
// until the command has run would keep it honest, but every caller would wait as long as the
// user leaves a dialog up: the shell opener gives up after its time-out and reports an error
// (while the folder then opens after all), dbus-send blocks, and a call this program makes to its
// own service (an item that opens a folder file), which QtDBus delivers in place, cannot be
// answered later at all. Connect and Request only read state, so they are served inside.
QDBusMessage onExecute(const QDBusMessage& call, bool self) {
  const std::string topic = host::toAnsi(call.arguments().at(0).toString());
  const DWORD id = acceptedInstance(call.service(), topic, self);
  Instance* inst = findInstance(id);
  if (!inst) return notProcessed(call, "topic not served");
  if (inst->flags & CBF_FAIL_EXECUTES) return notProcessed(call, "executes refused");
  const QByteArray bytes = call.arguments().at(1).toByteArray();
  const std::string sender = call.service().toStdString();
  struct Outcome {
    bool ran = false;
    bool kept = false;
    const char* refusal = nullptr;
  };
  auto outcome = std::make_shared<Outcome>();
  host::whenNotModal([=] {
    outcome->refusal =
        host::guarded(lcDdeml, "server failure", [&] { return runExecute(id, sender, topic, bytes); });
    outcome->ran = true;
    if (outcome->kept && outcome->refusal)
      qCWarning(lcDdeml) << "a kept execute was refused:" << outcome->refusal;
  });
  if (!outcome->ran) {
    outcome->kept = true;
    return call.createReply();
  }
  return outcome->refusal ? notProcessed(call, outcome->refusal) : call.createReply();
}

QDBusMessage onRequest(const QDBusMessage& call, bool self) {
  const QList<QVariant> args = call.arguments();
  const std::string topic = host::toAnsi(args.at(0).toString());
  const std::string item = host::toAnsi(args.at(1).toString());
  const UINT format = args.at(2).toUInt();
  const DWORD id = acceptedInstance(call.service(), topic, self);
  Instance* inst = findInstance(id);
  if (!inst) return notProcessed(call, "topic not served");
  if (inst->flags & CBF_FAIL_REQUESTS) return notProcessed(call, "requests refused");
  PFNCALLBACK callback = inst->callback;
  HCONV hConv = makeConversation(Conversation{id, call.service().toStdString(), topic});
  HSZ hTopic = makeString(id, topic);
  HSZ hItem = makeString(id, item);
  HDDEDATA result = callback(XTYP_REQUEST, format, hConv, hTopic, hItem, nullptr, 0, 0);
  freeString(hTopic);
  freeString(hItem);
  freeConversation(hConv);
  DataHandle* data = findData(result);
  if (!data) return notProcessed(call, "unknown item");
  QByteArray bytes(reinterpret_cast<const char*>(data->bytes.data()), static_cast<qsizetype>(data->size()));
  if (!data->appOwned) freeData(result);
  return call.createReply(QVariant(bytes));
}

class DdeObject : public QDBusVirtualObject {
 public:
  using QDBusVirtualObject::QDBusVirtualObject;

  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.pelmora.Dde\">"
        "<method name=\"Connect\"><arg name=\"topic\" type=\"s\" direction=\"in\"/>"
        "<arg type=\"b\" direction=\"out\"/></method>"
        "<method name=\"Execute\"><arg name=\"topic\" type=\"s\" direction=\"in\"/>"
        "<arg name=\"data\" type=\"ay\" direction=\"in\"/></method>"
        "<method name=\"Request\"><arg name=\"topic\" type=\"s\" direction=\"in\"/>"
        "<arg name=\"item\" type=\"s\" direction=\"in\"/><arg name=\"format\" type=\"u\" direction=\"in\"/>"
        "<arg type=\"ay\" direction=\"out\"/></method>"
        "</interface>");
  }

  bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override {
    if (call.type() != QDBusMessage::MethodCallMessage) return false;
    if (!call.interface().isEmpty() && call.interface() != kInterface) return false;
    const QString member = call.member();
    const QString signature = call.signature();
    const bool known = (member == QLatin1String("Connect") && signature == QLatin1String("s")) ||
                       (member == QLatin1String("Execute") && signature == QLatin1String("say")) ||
                       (member == QLatin1String("Request") && signature == QLatin1String("ssu"));
    if (!known) return false;
    auto failure = [&] {
      return call.createErrorReply(QDBusError::Failed, QStringLiteral("server failure"));
    };
    QDBusMessage reply = host::guarded(lcDdeml, failure, [&]() -> QDBusMessage {
      if (!host::callerIsSameUser(call, connection)) {
        qCWarning(lcDdeml) << "refused a call from another user:" << call.service();
        return call.createErrorReply(QDBusError::AccessDenied, QStringLiteral("caller of another user"));
      }
      const bool self = call.service() == connection.baseService();
      if (member == QLatin1String("Connect")) return onConnect(call, self);
      if (member == QLatin1String("Execute")) return onExecute(call, self);
      return onRequest(call, self);
    });
    connection.send(reply);
    return true;
  }
};

// The object exists while the program serves a service. NOTE: it has no Qt parent and is never
// left to the application's destruction: QtDBus's own thread is gone by then, and unregistering
// an object without it hangs.
QPointer<DdeObject>& object() {
  static QPointer<DdeObject> obj;
  return obj;
}

bool isServed(const QString& busName) {
  return std::any_of(g_services.begin(), g_services.end(),
                     [&](const Service& s) { return s.busName == busName; });
}

// A name this program waited for is its own now. Asking for it again (the bus answers "already
// the owner") lets QtDBus know, so calls the program makes to that name stay inside it.
void onNameAcquired(const QString& busName) {
  if (isServed(busName)) QDBusConnection::sessionBus().registerService(busName);
}

bool ensureObject(QDBusConnection& bus) {
  if (!g_services.empty()) return true;
  if (!object()) {
    object() = new DdeObject();
    QObject::connect(bus.interface(), &QDBusConnectionInterface::serviceRegistered, object(),
                     &onNameAcquired);
  }
  return bus.registerVirtualObject(kObjectPath, object(), QDBusConnection::SingleNode);
}

// Owns the bus name or, while another program owns it, waits in the bus's queue for it, as
// several classic servers may register one service: the next in line serves it once the owner
// leaves. False when the bus refuses both.
bool claimName(QDBusConnection& bus, const QString& busName) {
  if (bus.registerService(busName)) return true;
  QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
      busName, QDBusConnectionInterface::QueueService, QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid()) return false;
  // The owner may have left between the two requests.
  if (reply.value() == QDBusConnectionInterface::ServiceRegistered) return bus.registerService(busName);
  if (reply.value() != QDBusConnectionInterface::ServiceQueued) return false;
  qCDebug(lcDdeml) << "waiting for" << busName;
  return true;
}

void dropObject(QDBusConnection& bus) {
  bus.unregisterObject(kObjectPath);
  // Later: the last service may be released from a callback the object is dispatching.
  if (object()) object()->deleteLater();
  object() = nullptr;
}

void release(std::vector<Service>::iterator it) {
  const QString busName = it->busName;
  g_services.erase(it);
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Leaving the name also leaves its queue.
  if (!isServed(busName)) bus.unregisterService(busName);
  if (g_services.empty()) dropObject(bus);
}

bool registerService(DWORD idInst, const std::string& name) {
  const std::string busName = busNameForService(name);
  if (busName.empty()) {
    setError(idInst, DMLERR_INVALIDPARAMETER);
    return false;
  }
  const QString qName = QString::fromStdString(busName);
  for (const Service& s : g_services) {
    if (s.instance == idInst && s.busName == qName) return true;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  const bool ownedHere = isServed(qName);
  if (!bus.isConnected() || !ensureObject(bus) || (!ownedHere && !claimName(bus, qName))) {
    qCWarning(lcDdeml) << "cannot serve" << qName << bus.lastError().message();
    if (g_services.empty()) dropObject(bus);
    setError(idInst, DMLERR_SYS_ERROR);
    return false;
  }
  g_services.push_back(Service{idInst, name, qName});
  return true;
}

bool unregisterService(DWORD idInst, const std::string* name) {
  const QString qName = name ? QString::fromStdString(busNameForService(*name)) : QString();
  bool any = false;
  for (auto it = g_services.begin(); it != g_services.end();) {
    if (it->instance == idInst && (!name || it->busName == qName)) {
      const auto index = it - g_services.begin();
      release(it);
      it = g_services.begin() + index;
      any = true;
    } else {
      ++it;
    }
  }
  return any || !name;
}

}  // namespace

void releaseServices(DWORD idInst) { unregisterService(idInst, nullptr); }

}  // namespace ddeml

using namespace ddeml;

HDDEDATA DdeNameService(DWORD idInst, HSZ hsz1, HSZ hsz2, UINT afCmd) {
  return guarded<HDDEDATA>(nullptr, [&]() -> HDDEDATA {
    Instance* inst = findInstance(idInst);
    if (!inst) return nullptr;
    if (inst->flags & APPCMD_CLIENTONLY) {
      inst->lastError = DMLERR_DLL_USAGE;
      return nullptr;
    }
    StringHandle* s = hsz1 ? findString(hsz1) : nullptr;
    if (hsz1 && !s) {
      inst->lastError = DMLERR_INVALIDPARAMETER;
      return nullptr;
    }
    const std::string name = s ? s->text : std::string();
    bool ok = true;
    if (afCmd & DNS_UNREGISTER) {
      ok = unregisterService(idInst, s ? &name : nullptr);
    } else if (afCmd & DNS_REGISTER) {
      if (!s) {
        setError(idInst, DMLERR_INVALIDPARAMETER);
        return nullptr;
      }
      ok = registerService(idInst, name);
    }
    return ok ? reinterpret_cast<HDDEDATA>(static_cast<std::uintptr_t>(TRUE)) : nullptr;
  });
}
