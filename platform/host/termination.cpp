// SIGTERM and SIGHUP, what a session manager sends at logout and a closing terminal sends, end
// the program as the end of the session does: its endSession(true) handler (WM_ENDSESSION, so
// settings and placement are written), then the process ender. There is nobody left to answer a
// question, so nothing is asked first.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QSocketNotifier>
#include <cerrno>

#include "host/application.h"
#include "host/environment_p.h"
#include "host/task.h"

namespace host {
namespace {

int g_pipe[2] = {-1, -1};

// How long the event loop has to end the program before SIGALRM's default action ends it: a
// program stuck outside its event loop still goes, as a session manager expects.
constexpr unsigned kGraceSeconds = 20;

// Only async-signal-safe work here: the event loop does the rest.
void onSignal(int signo) {
  const int saved = errno;
  const char byte = static_cast<char>(signo);
  [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1);
  ::alarm(kGraceSeconds);
  errno = saved;
}

void drain() {
  char buf[64];
  while (::read(g_pipe[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace

void endOnTerminationSignals() {
  static bool installed = false;
  if (installed) return;
  ensureApplication();
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    qCDebug(lcHost) << "no pipe for termination signals";
    return;
  }
  installed = true;
  // Lives as long as the program, on the thread of the event loop.
  auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    drain();  // signals that came together end the program once
    endProgram();
    ::alarm(0);  // only reached where the process ender lets the program go on (tests)
  });
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signo : {SIGTERM, SIGHUP}) ::sigaction(signo, &action, nullptr);
}

}  // namespace host
