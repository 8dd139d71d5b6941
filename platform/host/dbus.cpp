// Bus-name elements from ANSI text and the same-user check of callers.
#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QHash>

#include "host/dbus_p.h"
#include "host/text_p.h"

namespace host {
namespace {

bool isAsciiLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// True when the bus daemon runs as this user: a bus the user runs admits only connections of
// that user unless its configuration names others, and a session bus's does not.
bool busIsThisUsers(QDBusConnectionInterface* bus) {
  QDBusReply<uint> uid = bus->serviceUid(QStringLiteral("org.freedesktop.DBus"));
  return uid.isValid() && uid.value() == static_cast<uint>(getuid());
}

}  // namespace

QString busNameElement(std::string_view ansi) {
  static const char kHex[] = "0123456789ABCDEF";
  QString out;
  out.reserve(static_cast<qsizetype>(ansi.size()));
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    const auto c = static_cast<unsigned char>(ansiUpper(ansi[i]));
    if (isAsciiLetter(c) || (isDigit(c) && i > 0)) {
      out.append(QLatin1Char(static_cast<char>(c)));
    } else {
      out.append(QLatin1Char('_'));
      out.append(QLatin1Char(kHex[c >> 4]));
      out.append(QLatin1Char(kHex[c & 0x0F]));
    }
  }
  return out;
}

bool callerIsSameUser(const QDBusMessage& call, const QDBusConnection& connection) {
  const QString sender = call.service();
  // The bus names the sender of every call it delivers; only a call the program makes to
  // itself, which QtDBus delivers without the bus, may come without one.
  if (sender.isEmpty() || sender == connection.baseService()) return true;
  static QHash<QString, uint> known;
  auto it = known.constFind(sender);
  if (it == known.constEnd()) {
    QDBusConnectionInterface* bus = connection.interface();
    if (!bus) return false;
    QDBusReply<uint> uid = bus->serviceUid(sender);
    if (!uid.isValid()) {
      // A sender that did not wait for its reply may have left already and can no longer be
      // asked. NOTE: on this user's own bus the call can only be this user's, so it is carried
      // out; a bus run by this user that was configured to let others in lets such a call
      // through too.
      return uid.error().name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") &&
             busIsThisUsers(bus);
    }
    // Long-running servers see many short-lived clients; forget them now and then.
    if (known.size() > 256) known.clear();
    it = known.insert(sender, uid.value());
  }
  return it.value() == static_cast<uint>(getuid());
}

}  // namespace host
