// Bus-name elements from ANSI text and the same-user check of callers.
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QHash>
#include <QList>
#include <climits>
#include <cstdlib>

#include "host/dbus_p.h"
#include "host/text_p.h"

namespace host {
namespace {

bool isAsciiLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// True when the bus daemon runs as this user.
bool busIsThisUsers(QDBusConnectionInterface* bus) {
  QDBusReply<uint> uid = bus->serviceUid(QStringLiteral("org.freedesktop.DBus"));
  return uid.isValid() && uid.value() == static_cast<uint>(getuid());
}

// The value of one key of a D-Bus address ("unix:path=/run/user/1000/bus,guid=..."), its
// %-escapes undone; empty when the address has no such key.
QByteArray addressValue(const QByteArray& address, const QByteArray& key) {
  const qsizetype colon = address.indexOf(':');
  if (colon < 0) return {};
  for (const QByteArray& pair : address.mid(colon + 1).split(',')) {
    if (pair.startsWith(key + '=')) return QByteArray::fromPercentEncoding(pair.mid(key.size() + 1));
  }
  return {};
}

// True when the socket lies in a directory that this user owns and nobody else may enter, as the
// user's runtime directory is: no other user can connect to it.
bool socketIsPrivate(const QByteArray& path) {
  if (path.isEmpty()) return false;
  char real[PATH_MAX];
  if (!realpath(path.constData(), real)) return false;
  QByteArray dir(real);
  dir.truncate(dir.lastIndexOf('/'));
  struct stat st {};
  if (dir.isEmpty() || stat(dir.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// True when the session bus admits only this user: its daemon runs as this user and every
// address it may be reached at is a socket path in a private directory (the default session
// bus, $XDG_RUNTIME_DIR/bus). An abstract socket, a TCP address or a world-reachable path can be
// connected to by anyone the bus's configuration lets in.
bool busAdmitsOnlyThisUser(QDBusConnectionInterface* bus) {
  QByteArray addresses = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  if (addresses.isEmpty()) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return false;
    addresses = "unix:path=" + runtime + "/bus";
  }
  for (const QByteArray& address : addresses.split(';')) {
    if (address.isEmpty()) continue;
    if (!address.startsWith("unix:") || !socketIsPrivate(addressValue(address, "path"))) return false;
  }
  return busIsThisUsers(bus);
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
      // asked. On a bus that only this user can reach the call can only be this user's, so it is
      // carried out; on any other bus nobody can say whose it was, and it is refused.
      static const bool privateBus = busAdmitsOnlyThisUser(bus);
      return uid.error().name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") && privateBus;
    }
    // Long-running servers see many short-lived clients; forget them now and then.
    if (known.size() > 256) known.clear();
    it = known.insert(sender, uid.value());
  }
  return it.value() == static_cast<uint>(getuid());
}

}  // namespace host
