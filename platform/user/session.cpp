// WM_WININICHANGE from the session: the signal org.pelmora.Session.WinIniChange(s section) on
// /org/pelmora/Session reaches every top-level window of the program.
#include <QDBusConnection>
#include <QObject>
#include <string>

#include "host/text_p.h"
#include "user/handles_p.h"
#include "user/metrics_p.h"
#include "user/session_p.h"
#include "user/user_p.h"

namespace user {
namespace {

class WinIniListener : public QObject {
  Q_OBJECT

 public slots:
  void winIniChange(const QString& section) {
    forgetSysColors();
    std::string ansi = host::toAnsi(section);
    // An empty name stands for a change the sender did not name.
    LPARAM lParam = ansi.empty() ? 0 : reinterpret_cast<LPARAM>(ansi.c_str());
    for (Window* w : topLevelWindows()) {
      if (windowOf(w->hwnd)) w->send(WM_WININICHANGE, 0, lParam);
    }
  }
};

}  // namespace

void listenForWinIniChanges() {
  static WinIniListener* listener = nullptr;  // lives as long as the program
  if (listener) return;
  listener = new WinIniListener;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() ||
      !bus.connect(QString(), QStringLiteral("/org/pelmora/Session"), QStringLiteral("org.pelmora.Session"),
                   QStringLiteral("WinIniChange"), listener, SLOT(winIniChange(QString)))) {
    qCDebug(lcUser) << "no session bus: WM_WININICHANGE will not arrive";
  }
}

}  // namespace user

#include "session.moc"
