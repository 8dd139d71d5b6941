// DDE on the session bus: one complete CProgmanLink exchange (DdeInitialize to DdeUninitialize)
// against one QtDBus call on the program's already open connection, both served by the Program
// Manager stand-in of this build. Goal: the exchange costs at most 2.5 times the call.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "host/application.h"
#include "progman/CProgmanLink.h"

// The child is given this environment unchanged, so it finds the same session bus address as the
// benchmark.
extern char** environ;

namespace {

const QString kProgman = QStringLiteral("org.pelmora.Dde.PROGMAN");

// The stand-in lands beside every program of the build.
pid_t StartProgramManager() {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string program = (self.parent_path() / "pelmora-progman").string();
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  // posix_spawn returns its error number instead of setting errno. A pid of 0 tells main that no
  // process was started.
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return 0;
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  // The new process needs time to claim its bus name, so this polls with up to 1000 sleeps of 10
  // ms, about 10 s. The pid is returned even if the name never appears; main's CreateGroup then
  // decides whether the peer serves.
  for (int i = 0; i < 1000 && !bus->isServiceRegistered(kProgman).value(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return pid;
}

void BM_QtDBusCall(benchmark::State& state) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  QDBusMessage call =
      QDBusMessage::createMethodCall(kProgman, QStringLiteral("/org/pelmora/Dde"),
                                     QStringLiteral("org.pelmora.Dde"), QStringLiteral("Connect"));
  call.setArguments({QStringLiteral("PROGMAN")});
  for (auto _ : state) {
    // With no reply inside 1000 ms Qt returns an error message, so the type check covers timeouts
    // as well as refusals.
    QDBusMessage reply = bus.call(call, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage) state.SkipWithError("no answer");
  }
}
BENCHMARK(BM_QtDBusCall)->Unit(benchmark::kMicrosecond);

void BM_ProgmanLinkCommand(benchmark::State& state) {
  CProgmanLink link;
  for (auto _ : state) {
    // The group has to exist already; main creates it before any benchmark runs.
    if (!link.ShowGroup("Bench", 1)) state.SkipWithError("no Program Manager");
  }
}
BENCHMARK(BM_ProgmanLinkCommand)->Unit(benchmark::kMicrosecond);

void BM_ProgmanLinkRequest(benchmark::State& state) {
  CProgmanLink link;
  for (auto _ : state) {
    // main has created a group by now, so an empty list of groups counts as a failed exchange.
    if (link.Request("GROUPS").IsEmpty()) state.SkipWithError("no Program Manager");
  }
}
BENCHMARK(BM_ProgmanLinkRequest)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  host::ensureApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  pid_t peer = StartProgramManager();
  if (!peer || !CProgmanLink().CreateGroup("Bench")) {
    std::fprintf(stderr, "dde_bench: the Program Manager stand-in does not serve\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The peer runs until it is told to stop, and waitpid then reaps it.
  kill(peer, SIGTERM);
  waitpid(peer, nullptr, 0);
  return 0;
}
