// DDEML on the session bus: handles, bus names, a server answering outside clients (gdbus), and
// the client's transactions against servers that answer, refuse, stay silent or go away.
#include "ddeml/ddeml.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ddeml/ddeml_p.h"
#include "host/application.h"
#include "host/modal_p.h"
#include "tests/support/dde_peers.h"
#include "tests/support/open_bus.h"
#include "tests/support/support.h"

namespace {

// Stands in wherever an instance needs a callback but no server behaviour: DdeInitialize refuses a
// null callback with DMLERR_INVALIDPARAMETER.
HDDEDATA NullCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return nullptr; }

// Turns a handle into text for recording. A null handle gives "(none)", which keeps an absent
// string apart from an empty one; strings longer than 255 characters are cut to fit the buffer and
// its NUL.
std::string Text(DWORD idInst, HSZ hsz) {
  if (!hsz) return "(none)";
  char buffer[256] = {0};
  DdeQueryString(idInst, hsz, buffer, sizeof buffer, CP_WINANSI);
  return buffer;
}

// A server for the tests: accepts the topic System, carries out executes that begin with
// "[ok", answers the item Status with "ready", and records every call it gets.
struct Recorded {
  UINT type;
  UINT format;
  // What the two strings hold depends on the type: for a connect they are topic and service, for
  // an execute hsz1 is the topic, and for a request hsz2 is the item.
  std::string hsz1;
  std::string hsz2;
  std::string data;
};
// The callback is a plain function with no user pointer, so the instance and its records live at
// file scope. StartServer resets both; after DdeUninitialize the id is stale until then.
DWORD g_server = 0;
std::vector<Recorded> g_calls;

// Records the call before deciding on it, so refused connects, executes and requests show up in
// g_calls too.
HDDEDATA ServerCallback(UINT uType, UINT uFmt, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA hData, DWORD, DWORD) {
  Recorded r{uType, uFmt, Text(g_server, hsz1), Text(g_server, hsz2), {}};
  DWORD size = 0;
  // Calls without data leave r.data empty. Assigning by size rather than as a C string keeps the
  // NULs, which the tests compare.
  if (LPBYTE p = DdeAccessData(hData, &size)) r.data.assign(reinterpret_cast<char*>(p), size);
  g_calls.push_back(r);
  switch (uType) {
    case XTYP_CONNECT:
      // A connect is answered with a truth value carried in the handle type, not with a real data
      // handle.
      return reinterpret_cast<HDDEDATA>(r.hsz1 == "System" ? 1 : 0);
    case XTYP_EXECUTE:
      // With start position 0, rfind only tests the prefix: "[ok(1)]" yields DDE_FACK, while
      // "[no]" yields 0 and counts as not processed.
      return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(r.data.rfind("[ok", 0) == 0 ? DDE_FACK : 0));
    case XTYP_REQUEST:
      if (r.hsz2 != "Status") return nullptr;
      // Six bytes are the five letters of "ready" and the NUL, so clients receive the terminator
      // as part of the data.
      return DdeCreateDataHandle(g_server, reinterpret_cast<LPBYTE>(const_cast<char*>("ready")), 6, 0, hsz2,
                                 CF_TEXT, 0);
    default:
      return nullptr;
  }
}

// Registers the test server for a service; false when the name could not be had.
bool StartServer(const char* service, DWORD flags = APPCLASS_STANDARD) {
  g_calls.clear();
  // The id has to be zero to get a new instance. A non-zero id means changing the flags of an
  // existing one, and a stale id left by the previous test would be refused.
  g_server = 0;
  if (DdeInitialize(&g_server, ServerCallback, flags, 0) != DMLERR_NO_ERROR) return false;
  HSZ hsz = DdeCreateStringHandle(g_server, service, CP_WINANSI);
  // When only the name is refused, the instance already exists and stays, so the caller must still
  // uninitialize g_server after a false result.
  bool ok = DdeNameService(g_server, hsz, nullptr, DNS_REGISTER) != nullptr;
  DdeFreeStringHandle(g_server, hsz);
  return ok;
}

// The outcome of an outside program; exitCode stays apart from any normal exit status with -1 when
// the program crashed.
struct ClientRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs an outside client to its end while this program's event loop serves its calls.
ClientRun RunClient(const QString& program, const QStringList& args) {
  QProcess process;
  // The server under test lives in this process, so a plain blocking wait would deadlock: the
  // client would wait for a reply that only this event loop can send.
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  // A program that cannot be started never emits finished, so the error signal has to end the loop
  // as well.
  QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  // Caps the wait at 20 seconds. With the loop as context object, the shot is dropped once the
  // loop is gone.
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  process.start(program, args);
  loop.exec();
  process.waitForFinished(100);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// Serves this program's events until done() holds; false after timeoutMs.
bool ServeUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  // The condition is checked before the clock, so one that already holds succeeds without serving
  // any event. Each pass handles events for at most about 20 ms before checking again.
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The service goes into the bus name as it stands, so callers pass the encoded form: "DDETEST" for
// a server registered as "DdeTest". The args use gdbus's value syntax, where b'[ok]' is a byte
// array ending in a NUL.
ClientRun Gdbus(const QString& service, const QString& method, const QStringList& args) {
  QStringList all{"call",          "--session",        "--dest",   "org.pelmora.Dde." + service,
                  "--object-path", "/org/pelmora/Dde", "--method", "org.pelmora.Dde." + method};
  return RunClient("gdbus", all + args);
}

// One client instance with a conversation on a service and topic.
class Client {
 public:
  // A client-only instance cannot register services. The destructor uninitializes it, which also
  // frees handles a test left behind.
  Client() { DdeInitialize(&id_, NullCallback, APPCMD_CLIENTONLY, 0); }
  ~Client() { DdeUninitialize(id_); }
  DWORD id() const { return id_; }
  HCONV Connect(const char* service, const char* topic) {
    HSZ s = DdeCreateStringHandle(id_, service, CP_WINANSI);
    HSZ t = DdeCreateStringHandle(id_, topic, CP_WINANSI);
    // Both string handles can be freed as soon as the call returns, since the conversation does
    // not depend on them. A null result leaves its reason in DdeGetLastError(id()).
    HCONV c = DdeConnect(id_, s, t, nullptr);
    DdeFreeStringHandle(id_, s);
    DdeFreeStringHandle(id_, t);
    return c;
  }
  HDDEDATA Execute(HCONV conv, const std::string& command, DWORD timeout = 1000) {
    // The size is one more than the command's length, so the terminating NUL travels with it:
    // "[no]" is sent as five bytes.
    HDDEDATA h = DdeCreateDataHandle(id_, reinterpret_cast<LPBYTE>(const_cast<char*>(command.c_str())),
                                     static_cast<DWORD>(command.size() + 1), 0, nullptr, 0, 0);
    // DDE_DATAHANDLE_LENGTH in place of a byte count says that the first argument is a data handle
    // and not a pointer to the bytes.
    return DdeClientTransaction(reinterpret_cast<LPBYTE>(h), DDE_DATAHANDLE_LENGTH, conv, nullptr, 0,
                                XTYP_EXECUTE, timeout, nullptr);
  }
  // The answer's bytes, or "(none)".
  std::string Request(HCONV conv, const char* item, DWORD timeout = 1000) {
    HSZ hItem = DdeCreateStringHandle(id_, item, CP_WINANSI);
    HDDEDATA h = DdeClientTransaction(nullptr, 0, conv, hItem, CF_TEXT, XTYP_REQUEST, timeout, nullptr);
    DdeFreeStringHandle(id_, hItem);
    if (!h) return "(none)";
    DWORD size = 0;
    LPBYTE p = DdeAccessData(h, &size);
    // The bytes are copied out before the handle is freed, because the pointer from DdeAccessData
    // is only good while the handle lives. The answer belongs to the client, which must free it.
    std::string bytes(reinterpret_cast<char*>(p), size);
    DdeUnaccessData(h);
    DdeFreeDataHandle(h);
    return bytes;
  }

 private:
  DWORD id_ = 0;
};

}  // namespace

TEST(DdeBusName, EncodesTheServiceName) {
  // Letters are upper-cased, and other characters become "_" and two hex digits: "-" is 0x2D,
  // giving "MY_2DAPP". The underscore is escaped too, so an escape cannot be mistaken for plain
  // text. A digit is kept except in first place, where a bus name element may not have one: "1st"
  // gives "_31ST". Upper-casing follows the Windows code page, so 0xE9 and 0xC9 both give "_C9".
  const struct {
    std::string service;
    std::string busName;
  } cases[] = {
      {"PROGMAN", "org.pelmora.Dde.PROGMAN"},
      {"progman", "org.pelmora.Dde.PROGMAN"},
      {"Pelmora2", "org.pelmora.Dde.PELMORA2"},
      {"my-app", "org.pelmora.Dde.MY_2DAPP"},
      {"a_b", "org.pelmora.Dde.A_5FB"},
      {"1st", "org.pelmora.Dde._31ST"},
      {"caf\xE9", "org.pelmora.Dde.CAF_C9"},
      {"CAF\xC9", "org.pelmora.Dde.CAF_C9"},
      {"two words", "org.pelmora.Dde.TWO_20WORDS"},
      {"", ""},
      {std::string(239, 'A'), "org.pelmora.Dde." + std::string(239, 'A')},
      {std::string(240, 'A'), ""},
  };
  // The last two rows sit on the bus's limit of 255 characters for a name: the prefix takes 16, so
  // 239 letters just fit and 240 give an empty result, as an empty service does.
  for (const auto& c : cases) EXPECT_EQ(ddeml::busNameForService(c.service), c.busName) << c.service;
}

TEST(DdeStringHandle, QueriesCopiesAndCompares) {
  DWORD id = 0;
  ASSERT_EQ(DdeInitialize(&id, NullCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
  HSZ topic = DdeCreateStringHandle(id, "Topic\xE9", CP_WINANSI);
  ASSERT_NE(topic, nullptr);
  // Without a buffer the call only reports the length, NUL not counted: five letters and 0xE9 make
  // 6.
  EXPECT_EQ(DdeQueryString(id, topic, nullptr, 0, CP_WINANSI), 6u);
  char small[4];
  // A buffer of 4 holds three characters and the NUL, and the return value is the count copied,
  // not the full length.
  EXPECT_EQ(DdeQueryString(id, topic, small, sizeof small, CP_WINANSI), 3u);
  EXPECT_STREQ(small, "Top");

  HSZ other = DdeCreateStringHandle(id, "tOPIC\xC9", 0);
  HSZ longer = DdeCreateStringHandle(id, "Topic\xE9s", CP_WINANSI);
  // Comparison ignores case, the accented letter included, and code page 0 is accepted like
  // CP_WINANSI. A string that is a prefix of another sorts before it.
  EXPECT_EQ(DdeCmpStringHandles(topic, other), 0);
  EXPECT_EQ(DdeCmpStringHandles(topic, longer), -1);
  EXPECT_EQ(DdeCmpStringHandles(longer, topic), 1);

  EXPECT_EQ(DdeCreateStringHandle(id, "x", 1200), nullptr);
  EXPECT_EQ(DdeGetLastError(id), DMLERR_INVALIDPARAMETER);
  // Reading the last error clears it, so a second read finds none.
  EXPECT_EQ(DdeGetLastError(id), DMLERR_NO_ERROR);

  EXPECT_TRUE(DdeFreeStringHandle(id, topic));
  // The equal string under other has not been freed at this point, yet it does not keep topic
  // valid.
  EXPECT_FALSE(DdeFreeStringHandle(id, topic));
  EXPECT_TRUE(DdeUninitialize(id));
}

TEST(DdeDataHandle, HoldsTheBytesGiven) {
  DWORD id = 0;
  ASSERT_EQ(DdeInitialize(&id, NullCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
  char source[] = "xxabc";
  // Takes 3 bytes from offset 2 of "xxabc", skipping the two x's, so the handle holds "abc".
  HDDEDATA h = DdeCreateDataHandle(id, reinterpret_cast<LPBYTE>(source), 3, 2, nullptr, CF_TEXT, 0);
  DWORD size = 0;
  LPBYTE p = DdeAccessData(h, &size);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(p), 3), "abc");
  EXPECT_EQ(p[3], 0) << "a NUL follows the data";
  EXPECT_TRUE(DdeUnaccessData(h));

  BYTE copy[8] = {0};
  EXPECT_EQ(DdeGetData(h, nullptr, 0, 0), 3u);
  // Reading from offset 1 leaves 2 of the 3 bytes, although the buffer has room for 8. The zeroed
  // buffer supplies the terminator for the comparison.
  EXPECT_EQ(DdeGetData(h, copy, sizeof copy, 1), 2u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(copy)), "bc");

  // With no source the handle gets the requested size, filled with zeros.
  HDDEDATA zeros = DdeCreateDataHandle(id, nullptr, 4, 0, nullptr, 0, 0);
  p = DdeAccessData(zeros, &size);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(std::memcmp(p, "\0\0\0\0", 4), 0);

  EXPECT_TRUE(DdeFreeDataHandle(h));
  EXPECT_EQ(DdeAccessData(h, &size), nullptr);
  EXPECT_FALSE(DdeFreeDataHandle(h));
  // Uninitializing frees what the instance still holds.
  EXPECT_TRUE(DdeUninitialize(id));
  // This handle was never freed by hand; using it after its instance has gone yields null.
  EXPECT_EQ(DdeAccessData(zeros, &size), nullptr);
}

TEST(DdeInstance, IsCountedUntilUninitialized) {
  // The count covers the whole process, so an earlier test that forgot to uninitialize its server
  // or client would fail here.
  EXPECT_EQ(ddeml::instanceCount(), 0u);
  DWORD a = 0, b = 0;
  ASSERT_EQ(DdeInitialize(&a, NullCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
  ASSERT_EQ(DdeInitialize(&b, NullCallback, CBF_FAIL_ALLSVRXACTIONS, 0), DMLERR_NO_ERROR);
  EXPECT_NE(a, b);
  EXPECT_EQ(ddeml::instanceCount(), 2u);
  // Variable a still holds a live id, so this call updates that instance and the count stays at
  // two.
  EXPECT_EQ(DdeInitialize(&a, NullCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR) << "changes a's flags";
  EXPECT_EQ(ddeml::instanceCount(), 2u);
  EXPECT_TRUE(DdeUninitialize(a));
  EXPECT_FALSE(DdeUninitialize(a));
  EXPECT_TRUE(DdeUninitialize(b));
  EXPECT_EQ(ddeml::instanceCount(), 0u);

  DWORD none = 0;
  EXPECT_EQ(DdeInitialize(&none, nullptr, 0, 0), DMLERR_INVALIDPARAMETER);
  // A non-zero id that no longer names an instance is an error and does not get a fresh instance.
  DWORD stale = a;
  EXPECT_EQ(DdeInitialize(&stale, NullCallback, 0, 0), DMLERR_INVALIDPARAMETER);
  EXPECT_EQ(ddeml::instanceCount(), 0u);
}

TEST(DdeConnect, FailsWhenNobodyServesTheService) {
  Client client;
  EXPECT_EQ(client.Connect("NOBODY", "System"), nullptr);
  EXPECT_EQ(DdeGetLastError(client.id()), DMLERR_NO_CONV_ESTABLISHED);
}

TEST(DdeConnect, FailsWithoutABus) {
  testsupport::useNoBus();
  Client client;
  EXPECT_EQ(client.Connect("PROGMAN", "PROGMAN"), nullptr);
  EXPECT_EQ(DdeGetLastError(client.id()), DMLERR_NO_CONV_ESTABLISHED);
  // Only the name registration fails here; the instance itself was created and needs the
  // DdeUninitialize that follows, or the count would be 2.
  EXPECT_FALSE(StartServer("Alone"));
  DdeUninitialize(g_server);
  EXPECT_EQ(ddeml::instanceCount(), 1u) << "only the client's";
}

TEST(DdeServer, AnswersAnOutsideClient) {
  ASSERT_TRUE(StartServer("DdeTest"));
  EXPECT_EQ(Gdbus("DDETEST", "Connect", {"System"}).out, "(true,)\n");
  EXPECT_EQ(Gdbus("DDETEST", "Connect", {"Other"}).out, "(false,)\n");
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].type, XTYP_CONNECT);
  EXPECT_EQ(g_calls[0].hsz1, "System");
  // The callback gets the service as it was registered, not in the upper-case form of the bus
  // name.
  EXPECT_EQ(g_calls[0].hsz2, "DdeTest");

  g_calls.clear();
  EXPECT_EQ(Gdbus("DDETEST", "Execute", {"System", "b'[ok(1)]'"}).out, "()\n");
  // Every gdbus run is a new caller, which skipped Connect: the topic is offered first.
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].type, XTYP_CONNECT);
  EXPECT_EQ(g_calls[1].type, XTYP_EXECUTE);
  EXPECT_EQ(g_calls[1].hsz1, "System");
  EXPECT_EQ(g_calls[1].data, std::string("[ok(1)]\0", 8)) << "the bytes as sent, NUL included";

  ClientRun refused = Gdbus("DDETEST", "Execute", {"System", "b'[no]'"});
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(refused.err.find("org.pelmora.Dde.NotProcessed"), std::string::npos) << refused.err;

  g_calls.clear();
  // The last argument is the format, 1 for CF_TEXT. gdbus prints a byte array that ends in a NUL
  // as a byte string, so the server's six bytes show as b'ready'.
  EXPECT_EQ(Gdbus("DDETEST", "Request", {"System", "Status", "1"}).out, "(b'ready',)\n");
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[1].type, XTYP_REQUEST);
  EXPECT_EQ(g_calls[1].format, CF_TEXT);
  EXPECT_EQ(g_calls[1].hsz2, "Status");
  EXPECT_NE(Gdbus("DDETEST", "Request", {"System", "Unknown", "1"}).err.find("org.pelmora.Dde.NotProcessed"),
            std::string::npos);

  // A topic the server never accepted is offered to it first, and refused.
  g_calls.clear();
  EXPECT_NE(Gdbus("DDETEST", "Execute", {"Other", "b'[ok]'"}).err.find("org.pelmora.Dde.NotProcessed"),
            std::string::npos);
  // Refusing the connect ends the matter: the execute is not offered, although its "[ok]" would
  // have been accepted.
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].type, XTYP_CONNECT);
  DdeUninitialize(g_server);
}

TEST(DdeServer, FlagsRefuseTransactionsBeforeTheCallback) {
  ASSERT_TRUE(StartServer("Strict", CBF_FAIL_EXECUTES | CBF_FAIL_REQUESTS));
  EXPECT_EQ(Gdbus("STRICT", "Connect", {"System"}).out, "(true,)\n");
  EXPECT_NE(Gdbus("STRICT", "Execute", {"System", "b'[ok]'"}).err.find("NotProcessed"), std::string::npos);
  EXPECT_NE(Gdbus("STRICT", "Request", {"System", "Status", "1"}).err.find("NotProcessed"),
            std::string::npos);
  // The loop would also pass on an empty list, but the "(true,)" above shows that at least one
  // connect was recorded.
  for (const Recorded& r : g_calls) EXPECT_EQ(r.type, XTYP_CONNECT) << "only connections reach the callback";
  DdeUninitialize(g_server);

  DWORD clientOnly = 0;
  DdeInitialize(&clientOnly, NullCallback, APPCMD_CLIENTONLY, 0);
  HSZ hsz = DdeCreateStringHandle(clientOnly, "Nope", CP_WINANSI);
  // A client-only instance may not register a name, and the error tells this misuse apart from a
  // name that could not be had.
  EXPECT_EQ(DdeNameService(clientOnly, hsz, nullptr, DNS_REGISTER), nullptr);
  EXPECT_EQ(DdeGetLastError(clientOnly), DMLERR_DLL_USAGE);
  DdeUninitialize(clientOnly);
}

TEST(DdeServer, ReleasesItsNameWhenUninitialized) {
  ASSERT_TRUE(StartServer("Leaving"));
  EXPECT_EQ(Gdbus("LEAVING", "Connect", {"System"}).out, "(true,)\n");
  DdeUninitialize(g_server);
  EXPECT_NE(Gdbus("LEAVING", "Connect", {"System"}).exitCode, 0);
  ASSERT_TRUE(StartServer("Leaving")) << "the name can be had again";
  DdeUninitialize(g_server);
}

// A second server of a service waits in line for its name and serves it once the first leaves,
// its own conversations included.
TEST(DdeServer, TakesOverANameWhenTheProgramOwningItLeaves) {
  auto other =
      std::make_unique<testsupport::ScriptedDdeServer>(QStringLiteral("org.pelmora.Dde.TAKEN"), false);
  ASSERT_TRUE(other->serving());
  // Registration succeeds although the name is taken, because the server is queued for it; calls
  // still go to the first owner.
  ASSERT_TRUE(StartServer("Taken"));
  EXPECT_EQ(Gdbus("TAKEN", "Connect", {"System"}).out, "(true,)\n");
  EXPECT_TRUE(g_calls.empty()) << "the first owner still serves";

  other.reset();
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  const QString self = QDBusConnection::sessionBus().baseService();
  // The bus hands the name over asynchronously, so the test serves events until the bus itself
  // reports this connection as owner before calling again.
  EXPECT_TRUE(
      ServeUntil([&] { return bus->serviceOwner(QStringLiteral("org.pelmora.Dde.TAKEN")).value() == self; }));
  EXPECT_EQ(Gdbus("TAKEN", "Connect", {"System"}).out, "(true,)\n");
  Client client;
  HCONV conv = client.Connect("Taken", "System");
  ASSERT_NE(conv, nullptr);
  EXPECT_NE(client.Execute(conv, "[ok(own)]"), nullptr);
  DdeUninitialize(g_server);
  EXPECT_NE(Gdbus("TAKEN", "Connect", {"System"}).exitCode, 0) << "and leaves it with the last instance";
}

// A client that calls and leaves without waiting for the reply (dbus-send --type=method_call) is
// served: the call is read only after the client has left the bus, and its user can no longer be
// asked.
TEST(DdeServer, CarriesOutAnExecuteWhoseSenderLeftAtOnce) {
  ASSERT_TRUE(StartServer("Hasty"));
  const std::string command =
      "dbus-send --session --type=method_call --dest=org.pelmora.Dde.HASTY /org/pelmora/Dde "
      "org.pelmora.Dde.Execute "
      "string:System array:byte:91,111,107,93,0";
  // std::system blocks this process, so no events are served while dbus-send runs. The call
  // therefore stays unread until ServeUntil, when its sender has already exited.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(ServeUntil([] { return !g_calls.empty() && g_calls.back().type == XTYP_EXECUTE; }));
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls.back().data, std::string("[ok]\0", 5));
  DdeUninitialize(g_server);
}

// On a bus that other users may join, a call whose sender left before it was read cannot be
// told from another user's: it is refused, whoever sent it. A call that waits is still served.
TEST(DdeServer, RefusesAnExecuteWhoseSenderLeftOnABusOtherUsersMayJoin) {
  testsupport::BusForEveryUser bus;
  ASSERT_FALSE(bus.address().empty());
  if (!testsupport::BusForEveryUser::anotherUser()) GTEST_SKIP() << "cannot run a command as another user";
  ASSERT_TRUE(StartServer("Open"));
  const std::string execute =
      "dbus-send --session --type=method_call --dest=org.pelmora.Dde.OPEN /org/pelmora/Dde "
      "org.pelmora.Dde.Execute string:System array:byte:";
  ASSERT_EQ(
      testsupport::BusForEveryUser::runAsAnotherUser(execute + "91,111,107,40,111,116,104,101,114,41,93,0"),
      0);
  // Like the command before it, this one runs to its end before any event is served, so both
  // senders have left when their calls are read.
  ASSERT_EQ(std::system((execute + "91,111,107,40,109,101,41,93,0").c_str()), 0);
  QProcess waiting;  // this user, waiting for the answer: "[ok(wait)]"
  waiting.start("dbus-send", {"--session", "--print-reply", "--dest=org.pelmora.Dde.OPEN", "/org/pelmora/Dde",
                              "org.pelmora.Dde.Execute", "string:System",
                              "array:byte:91,111,107,40,119,97,105,116,41,93,0"});
  EXPECT_TRUE(ServeUntil([&] { return waiting.state() == QProcess::NotRunning; }));
  std::vector<std::string> executed;
  for (const Recorded& call : g_calls)
    if (call.type == XTYP_EXECUTE) executed.push_back(call.data);
  // Exactly one execute may get through: ten characters and the NUL make the 11 bytes.
  EXPECT_EQ(executed, std::vector<std::string>{std::string("[ok(wait)]\0", 11)});
  DdeUninitialize(g_server);
}

// An execute that arrives while the program is in a modal state (a dialog, a message box) is
// answered as taken at once, and its callback runs, in order, once the state has ended;
// connections and requests are served inside it.
TEST(DdeServer, KeepsAnExecuteThatArrivesInAModalStateUntilItEnds) {
  ASSERT_TRUE(StartServer("Modal"));
  auto executes = [] {
    std::vector<std::string> out;
    for (const Recorded& r : g_calls)
      if (r.type == XTYP_EXECUTE) out.push_back(r.data);
    return out;
  };
  {
    // The modal state lasts as long as this object, so the closing brace ends it.
    host::ModalScope dialog;
    EXPECT_EQ(Gdbus("MODAL", "Connect", {"System"}).out, "(true,)\n");
    EXPECT_EQ(Gdbus("MODAL", "Request", {"System", "Status", "1"}).out, "(b'ready',)\n");
    // The empty reply means only that the execute was taken. It is sent before the callback runs,
    // so it cannot carry the callback's verdict.
    EXPECT_EQ(Gdbus("MODAL", "Execute", {"System", "b'[ok(1)]'"}).out, "()\n");
    EXPECT_EQ(Gdbus("MODAL", "Execute", {"System", "b'[ok(2)]'"}).out, "()\n");
    EXPECT_TRUE(executes().empty()) << "an execute ran inside the modal state";
  }
  // Ending the state runs nothing by itself; the kept executes need the event loop, which
  // ServeUntil supplies.
  EXPECT_TRUE(executes().empty()) << "an execute ran as the state ended";
  EXPECT_TRUE(ServeUntil([&] { return executes().size() == 2; }));
  EXPECT_EQ(executes(), (std::vector<std::string>{std::string("[ok(1)]\0", 8), std::string("[ok(2)]\0", 8)}));
  DdeUninitialize(g_server);
}

// A server that ends while an execute waits for the modal state to end never gets it.
TEST(DdeServer, DropsAKeptExecuteOfAServerThatHasEnded) {
  ASSERT_TRUE(StartServer("Modal"));
  {
    host::ModalScope dialog;
    EXPECT_EQ(Gdbus("MODAL", "Execute", {"System", "b'[ok]'"}).out, "()\n");
    // Removes the connect recorded on the way to the execute, so that whatever is found at the end
    // must have arrived after the server ended.
    g_calls.clear();
    DdeUninitialize(g_server);
  }
  // Gives a kept execute its chance to run now that the modal state is over; without this the
  // check would prove nothing.
  QCoreApplication::processEvents();
  EXPECT_TRUE(g_calls.empty());
}

TEST(DdeClient, ExecutesAndRequestsOnItsOwnServer) {
  ASSERT_TRUE(StartServer("Self"));
  Client client;
  // The lower-case name reaches the server registered as "Self". Client and server share this
  // thread, and the calls get their answers without the test serving events itself.
  HCONV conv = client.Connect("self", "System");
  ASSERT_NE(conv, nullptr);
  EXPECT_EQ(client.Connect("Self", "Other"), nullptr);

  g_calls.clear();
  DWORD status = 0;
  char command[] = "[ok(2)]";
  // Passes the bytes directly, unlike Client::Execute, which passes a data handle. sizeof counts
  // the NUL, so the server sees 8 bytes.
  HDDEDATA done = DdeClientTransaction(reinterpret_cast<LPBYTE>(command), sizeof command, conv, nullptr, 0,
                                       XTYP_EXECUTE, 1000, &status);
  EXPECT_NE(done, nullptr);
  EXPECT_EQ(status, DDE_FACK);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].data, std::string("[ok(2)]\0", 8));

  EXPECT_EQ(client.Execute(conv, "[no]"), nullptr);
  EXPECT_EQ(DdeGetLastError(client.id()), DMLERR_NOTPROCESSED);
  EXPECT_EQ(client.Request(conv, "Status"), std::string("ready\0", 6));
  EXPECT_EQ(client.Request(conv, "Unknown"), "(none)");
  EXPECT_EQ(DdeGetLastError(client.id()), DMLERR_NOTPROCESSED);
  EXPECT_TRUE(DdeDisconnect(conv));
  EXPECT_FALSE(DdeDisconnect(conv));
  DdeUninitialize(g_server);
}

TEST(DdeClient, TransactionsRunOutOnASilentServer) {
  testsupport::ScriptedDdeServer quiet(QStringLiteral("org.pelmora.Dde.QUIET"), true);
  ASSERT_TRUE(quiet.serving());
  Client client;
  HCONV conv = client.Connect("Quiet", "System");
  ASSERT_NE(conv, nullptr);
  // The server accepts the conversation but leaves transactions unanswered. The execute and the
  // request each run out after 200 ms, with an error code of their own.
  EXPECT_EQ(client.Execute(conv, "[x]", 200), nullptr);
  EXPECT_EQ(DdeGetLastError(client.id()), DMLERR_EXECACKTIMEOUT);
  EXPECT_EQ(client.Request(conv, "Status", 200), "(none)");
  EXPECT_EQ(DdeGetLastError(client.id()), DMLERR_DATAACKTIMEOUT);
  // A timeout does not mean the command was not delivered: the server did receive it, with its NUL
  // as the fourth byte.
  ASSERT_EQ(quiet.executes().size(), 1u);
  EXPECT_EQ(quiet.executes()[0], QByteArray("[x]", 4));
}

TEST(DdeClient, ConversationStaysWithTheServerThatAccepted) {
  Client client;
  auto first =
      std::make_unique<testsupport::ScriptedDdeServer>(QStringLiteral("org.pelmora.Dde.MOVING"), false);
  HCONV conv = client.Connect("Moving", "System");
  ASSERT_NE(conv, nullptr);
  // The first server must go before the second is created, so that the second can own the same
  // name. The conversation is tied to the first and reports its death, and the command does not
  // reach the newcomer.
  first.reset();
  testsupport::ScriptedDdeServer second(QStringLiteral("org.pelmora.Dde.MOVING"), false);
  ASSERT_TRUE(second.serving());
  EXPECT_EQ(client.Execute(conv, "[x]"), nullptr);
  EXPECT_EQ(DdeGetLastError(client.id()), DMLERR_SERVER_DIED);
  EXPECT_TRUE(second.executes().empty());
}

// The session bus keeps other users out; a bus that lets them in shows the server's own check.
TEST(DdeServer, IgnoresCallersOfAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a client as another user";
  const std::string dir = testsupport::makeTempDir("openbus");
  const std::string config = testsupport::writeFile(
      dir + "/bus.conf",
      "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
      "<policy context=\"default\"><allow user=\"*\"/><allow send_destination=\"*\" eavesdrop=\"true\"/>"
      "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
      "</policy></busconfig>\n");
  FILE* p =
      popen(("dbus-daemon --config-file=" + config + " --fork --print-address=1 --print-pid=1").c_str(), "r");
  ASSERT_NE(p, nullptr);
  char address[512] = {0}, pid[32] = {0};
  ASSERT_TRUE(fgets(address, sizeof address, p) && fgets(pid, sizeof pid, p));
  pclose(p);
  address[strcspn(address, "\n")] = 0;
  // Has to be set before StartServer and before the clients are launched, since child processes
  // inherit it and must reach the same bus.
  setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);

  ASSERT_TRUE(StartServer("Guarded"));
  // The program name is the first element because setpriv takes the whole command as arguments;
  // the direct run below drops it with mid(1).
  const QStringList call{"gdbus",
                         "call",
                         "--session",
                         "--dest",
                         "org.pelmora.Dde.GUARDED",
                         "--object-path",
                         "/org/pelmora/Dde",
                         "--method",
                         "org.pelmora.Dde.Connect",
                         "System"};
  ClientRun stranger =
      RunClient("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups"} + call);
  EXPECT_NE(stranger.err.find("AccessDenied"), std::string::npos) << stranger.out << stranger.err;
  EXPECT_TRUE(g_calls.empty()) << "the callback never saw the stranger";
  EXPECT_EQ(RunClient("gdbus", call.mid(1)).out, "(true,)\n") << "the same user still gets through";
  DdeUninitialize(g_server);
  // The daemon has detached itself, so it would outlive the test unless it is stopped by the pid
  // it printed.
  kill(atoi(pid), SIGTERM);
}
