// The pelmora-progman program on the test's bus, driven by clients nobody here wrote (dbus-send,
// gdbus): one server per session, groups kept across restarts.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kernel/kernel.h"
#include "tests/support/commands.h"
#include "tests/support/dde_peers.h"
#include "tests/support/support.h"

namespace {

using testsupport::dbusByteArray;

std::string Run(const std::string& command) { return testsupport::runCommand(command).output; }

std::string DbusSendExecute(const std::string& command) {
  return Run(
      "dbus-send --session --print-reply --dest=org.pelmora.Dde.PROGMAN /org/pelmora/Dde "
      "org.pelmora.Dde.Execute string:PROGMAN " +
      dbusByteArray(command));
}

// Sends without waiting for the reply: dbus-send has left the bus before the server reads the call.
void DbusSendExecuteAndLeave(const std::string& command) {
  Run("dbus-send --session --type=method_call --dest=org.pelmora.Dde.PROGMAN /org/pelmora/Dde "
      "org.pelmora.Dde.Execute "
      "string:PROGMAN " +
      dbusByteArray(command));
}

std::string GdbusRequest(const std::string& item) {
  return Run(
      "gdbus call --session --dest org.pelmora.Dde.PROGMAN --object-path /org/pelmora/Dde "
      "--method org.pelmora.Dde.Request PROGMAN '" +
      item + "' 1");
}

}  // namespace

TEST(ProgmanStandIn, ServesACommandSentWithDbusSend) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  const std::string sent = DbusSendExecute("[CreateGroup(X)]");
  EXPECT_NE(sent.find("method return"), std::string::npos) << sent;
  EXPECT_EQ(GdbusRequest("GROUPS"), "(b'X\\r\\n',)\n");
  // gdbus writes the quotes as \" and the backslashes doubled.
  EXPECT_EQ(GdbusRequest("X"), "(b'\\\"X\\\",C:\\\\WINDOWS\\\\X.GRP,0\\r\\n',)\n");
  ASSERT_EQ(peer.received().size(), 1u);
  EXPECT_EQ(peer.received()[0], "[CreateGroup(X)]\\0");

  const std::string refused = DbusSendExecute("[Nonsense]");
  EXPECT_NE(refused.find("org.pelmora.Dde.NotProcessed"), std::string::npos) << refused;
  EXPECT_NE(GdbusRequest("Nope").find("org.pelmora.Dde.NotProcessed"), std::string::npos);
}

TEST(ProgmanStandIn, KeepsItsGroupsAcrossRestarts) {
  {
    testsupport::ProgmanPeer peer;
    ASSERT_TRUE(peer.serving());
    DbusSendExecute("[CreateGroup(Games)][AddItem(SOL.EXE,Solitaire)][CreateGroup(Tools)]");
  }
  testsupport::ProgmanPeer again;
  ASSERT_TRUE(again.serving());
  EXPECT_EQ(GdbusRequest("GROUPS"), "(b'Games\\r\\nTools\\r\\n',)\n");
  EXPECT_NE(GdbusRequest("Games").find("\\\"Solitaire\\\",\\\"SOL.EXE\\\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(testsupport::rootDir() + "/drive_c/WINDOWS/GAMES.GRP"));
}

TEST(ProgmanStandIn, SecondStartLeavesTheRunningOne) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  DbusSendExecute("[CreateGroup(First)]");
  pid_t second = testsupport::spawnProgram(testsupport::progmanProgram(), {});
  ASSERT_GT(second, 0);
  EXPECT_EQ(testsupport::waitForExit(second), 0);
  EXPECT_EQ(GdbusRequest("GROUPS"), "(b'First\\r\\n',)\n") << "the first one still serves";
}

TEST(ProgmanStandIn, FailsWithoutABus) {
  testsupport::useNoBus();
  pid_t pid = testsupport::spawnProgram(testsupport::progmanProgram(), {});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(testsupport::waitForExit(pid), 1);
}

// PROGMAN.EXE in the Windows directory starts the stand-in; starting it again leaves one server.
TEST(ProgmanStandIn, StartsThroughProgmanExe) {
  ASSERT_GT(WinExec("PROGMAN.EXE", 1), 31u);
  ASSERT_TRUE(testsupport::waitForBusName(QStringLiteral("org.pelmora.Dde.PROGMAN")));
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  const uint first = bus->servicePid(QStringLiteral("org.pelmora.Dde.PROGMAN")).value();
  DbusSendExecute("[CreateGroup(Started)]");
  ASSERT_GT(WinExec("PROGMAN.EXE", 1), 31u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(bus->servicePid(QStringLiteral("org.pelmora.Dde.PROGMAN")).value(), first);
  EXPECT_EQ(GdbusRequest("GROUPS"), "(b'Started\\r\\n',)\n");
  kill(static_cast<pid_t>(first), SIGTERM);
}

// A client that calls and leaves without waiting for the reply (dbus-send --type=method_call) is
// served. The stand-in is stopped while the client comes and goes, so the call is read after it left.
TEST(ProgmanStandIn, CarriesOutACommandWhoseSenderLeftAtOnce) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  ASSERT_EQ(kill(peer.pid(), SIGSTOP), 0);
  DbusSendExecuteAndLeave("[CreateGroup(Hasty)][AddItem(GO.EXE)]");
  ASSERT_EQ(kill(peer.pid(), SIGCONT), 0);
  EXPECT_EQ(GdbusRequest("GROUPS"), "(b'Hasty\\r\\n',)\n");
  EXPECT_NE(GdbusRequest("Hasty").find("GO.EXE"), std::string::npos);
}

// Twenty clients at once, each on its own bus connection, each making its group and filling it
// with its items one call at a time: every item lands in its own client's group.
TEST(ProgmanStandIn, KeepsEachClientsItemsInThatClientsGroup) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  constexpr int kClients = 20, kItems = 50;
  std::atomic<int> refused{0};
  auto client = [&](int n) {
    const QString name = QStringLiteral("client%1").arg(n);
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    auto execute = [&](const std::string& command) {
      QDBusMessage call = QDBusMessage::createMethodCall("org.pelmora.Dde.PROGMAN", "/org/pelmora/Dde",
                                                         "org.pelmora.Dde", "Execute");
      call << QStringLiteral("PROGMAN")
           << QByteArray(command.c_str(), static_cast<qsizetype>(command.size() + 1));
      if (bus.call(call, QDBus::Block, 20000).type() != QDBusMessage::ReplyMessage) ++refused;
    };
    execute("[CreateGroup(Client " + std::to_string(n) + ")]");
    for (int i = 0; i < kItems; ++i)
      execute("[AddItem(C" + std::to_string(n) + "-" + std::to_string(i) + ".EXE)]");
    QDBusConnection::disconnectFromBus(name);
  };
  std::vector<std::thread> clients;
  for (int n = 0; n < kClients; ++n) clients.emplace_back(client, n);
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(refused, 0);

  peer.stop();
  testsupport::ProgmanPeer again;
  ASSERT_TRUE(again.serving());
  for (int n = 0; n < kClients; ++n) {
    const std::string group = GdbusRequest("Client " + std::to_string(n));
    SCOPED_TRACE(group);
    EXPECT_NE(group.find("GRP," + std::to_string(kItems) + "\\r\\n"), std::string::npos) << "all its items";
    for (int i = 0; i < kItems; ++i) {
      const std::string item = "\\\"C" + std::to_string(n) + "-" + std::to_string(i) + ".EXE\\\"";
      ASSERT_NE(group.find(item), std::string::npos) << item;
    }
  }
}
