// The session's window manager: started by the shell's program on a bare X display, marked on the
// root window so that no program of the session counts it as a shell of the display's own, and
// ended with the session.
#include "host/windowmanager.h"

#include <signal.h>
#include <sys/prctl.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/application.h"
#include "host/environment_p.h"
#include "host/guarded.h"

namespace host {
namespace {

// The process id of the session's window manager, on the root window while it runs.
constexpr const char kMarker[] = "_PELMORA_SESSION_WM_PID";
constexpr int kStopTimeoutMs = 2000;
constexpr int kReadyTimeoutMs = 10000;
constexpr int kReadyPollMs = 20;

QProcess* g_windowManager = nullptr;  // owned by the application object
bool g_startAsked = false;

// A connection to the display of DISPLAY and its screen's root window.
class Display {
 public:
  Display() : c_(xcb_connect(nullptr, &screen_)) {
    if (xcb_connection_has_error(c_)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; i < screen_ && it.rem; ++i) xcb_screen_next(&it);
    if (it.rem) root_ = it.data->root;
  }
  ~Display() { xcb_disconnect(c_); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool ok() const { return root_ != XCB_WINDOW_NONE; }
  xcb_window_t root() const { return root_; }
  xcb_connection_t* connection() const { return c_; }

  xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(name), name), nullptr);
    xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
  }

  // The first 32-bit value of a property of the given type; 0 when it has none.
  uint32_t value(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, type, 0, 1), nullptr);
    uint32_t v = 0;
    if (r && r->type == type && r->format == 32 && xcb_get_property_value_length(r) >= 4) {
      v = *static_cast<uint32_t*>(xcb_get_property_value(r));
    }
    free(r);
    return v;
  }

  // _NET_SUPPORTING_WM_CHECK on the root window names a window that carries the same property
  // pointing at itself while a compliant window manager runs.
  bool hasWindowManager() {
    xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE) return false;
    xcb_window_t wm = value(root_, check, XCB_ATOM_WINDOW);
    return wm != XCB_WINDOW_NONE && value(wm, check, XCB_ATOM_WINDOW) == wm;
  }

  // Whether the window manager lists the window among those it manages (_NET_CLIENT_LIST).
  bool manages(xcb_window_t window) {
    xcb_atom_t list = atom("_NET_CLIENT_LIST");
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, root_, list, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    bool found = false;
    if (r && r->type == XCB_ATOM_WINDOW && r->format == 32) {
      const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
      const int n = xcb_get_property_value_length(r) / 4;
      found = std::find(windows, windows + n, window) != windows + n;
    }
    free(r);
    return found;
  }

  void setMarker(uint32_t pid) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, atom(kMarker), XCB_ATOM_CARDINAL, 32, 1, &pid);
    sync();
  }

  void clearMarker() {
    xcb_delete_property(c_, root_, atom(kMarker));
    sync();
  }

 private:
  // A round trip: the server has handled every request before it.
  void sync() { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  int screen_ = 0;
  xcb_connection_t* c_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

bool processAlive(uint32_t pid) {
  return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The window to have the focus once the window manager runs: the one that had it, else a visible
// modal window, else the first visible window with a frame.
QWindow* windowToFocus(QWindow* focused) {
  if (focused && focused->isVisible()) return focused;
  QWindow* framed = nullptr;
  for (QWindow* w : QGuiApplication::topLevelWindows()) {
    if (!w->isVisible() || (w->flags() & Qt::FramelessWindowHint)) continue;
    if (w->modality() != Qt::NonModal) return w;
    if (!framed) framed = w;
  }
  return framed;
}

// A window manager coming up takes the focus for itself: once it runs, the program's window asks
// for it back.
void keepFocusWhenReady(QWindow* focused) {
  auto* timer = new QTimer(QCoreApplication::instance());
  auto deadline = std::make_shared<QDeadlineTimer>(kReadyTimeoutMs);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, window = QPointer<QWindow>(focused)] {
    guarded(lcHost, [&] {
      if (!g_windowManager || deadline->hasExpired()) return timer->deleteLater();
      QWindow* w = windowToFocus(window);
      Display display;
      // The window manager names its check window before it has taken the windows in.
      if (!display.hasWindowManager() || (w && !display.manages(static_cast<xcb_window_t>(w->winId()))))
        return;
      if (w) w->requestActivate();
      timer->deleteLater();
    });
  });
  timer->start(kReadyPollMs);
}

void launch(QStringList args) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || g_windowManager) return;
  Display display;
  if (!display.ok() || display.hasWindowManager()) return;
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(args.takeFirst());
  process->setArguments(args);
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  // Should this program die without ending the session, its window manager goes with it.
  process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  process->start();
  if (!process->waitForStarted()) {
    qCDebug(lcHost) << "cannot start the window manager" << process->program() << process->errorString();
    delete process;
    return;
  }
  g_windowManager = process;
  display.setMarker(static_cast<uint32_t>(process->processId()));
  // A window manager that has gone leaves no mark whose process id another process could take.
  QObject::connect(process, &QProcess::finished, process, [] {
    guarded(lcHost, [] {
      Display gone;
      if (gone.ok()) gone.clearMarker();
    });
  });
  keepFocusWhenReady(QGuiApplication::focusWindow());
}

}  // namespace

void startSessionWindowManager(const std::string& commandLine) {
  if (g_startAsked) return;
  g_startAsked = true;
  QStringList args = QProcess::splitCommand(QString::fromLocal8Bit(commandLine.c_str()));
  if (args.isEmpty()) return;
  ensureApplication();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [args] { guarded(lcHost, [&] { launch(args); }); }, Qt::QueuedConnection);
}

void stopSessionWindowManager() {
  if (!g_windowManager) return;
  QProcess* process = g_windowManager;
  g_windowManager = nullptr;
  {
    Display display;
    if (display.ok()) display.clearMarker();
  }
  process->terminate();
  if (!process->waitForFinished(kStopTimeoutMs)) {
    process->kill();
    process->waitForFinished(kStopTimeoutMs);
  }
  delete process;
}

bool x11HasForeignWindowManager() {
  Display display;
  if (!display.ok() || !display.hasWindowManager()) return false;
  return !processAlive(display.value(display.root(), display.atom(kMarker), XCB_ATOM_CARDINAL));
}

}  // namespace host
