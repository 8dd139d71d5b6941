// pelmora-desktop: the Desktop settings of the Control Panel. Changes keys of the [Desktop]
// section of WIN.INI and tells the session, as the Control Panel does when the user applies new
// desktop settings; without arguments it prints the section's keys.
//   pelmora-desktop [KEY=VALUE]...   (KEY= removes the key)
// for example: pelmora-desktop IconSpacing=100 IconVerticalSpacing=80 IconTitleSize=10
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/text_p.h"
#include "kernel/kernel.h"

namespace {

constexpr char kSection[] = "Desktop";

void printSection() {
  std::vector<char> keys(8192);
  GetProfileString(kSection, nullptr, "", keys.data(), static_cast<int>(keys.size()));
  for (const char* key = keys.data(); *key != '\0'; key += std::strlen(key) + 1) {
    char value[256];
    GetProfileString(kSection, key, "", value, sizeof value);
    std::printf("%s=%s\n", key, value);
  }
}

// The change reaches every program of the session as WM_WININICHANGE with the section's name.
bool announce() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage signal =
      QDBusMessage::createSignal(QStringLiteral("/org/pelmora/Session"),
                                 QStringLiteral("org.pelmora.Session"), QStringLiteral("WinIniChange"));
  signal << QString::fromLatin1(kSection);
  if (!bus.send(signal)) return false;
  // A call after the signal returns once the bus has the signal: messages keep their order.
  return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).isValid();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    printSection();
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    const char* eq = std::strchr(argv[i], '=');
    if (eq == nullptr || eq == argv[i]) {
      std::fprintf(stderr, "usage: pelmora-desktop [KEY=VALUE]...\n");
      return 2;
    }
    // Arguments are the host's UTF-8; WIN.INI holds ANSI text.
    const std::string key = host::toAnsi(QString::fromUtf8(argv[i], static_cast<int>(eq - argv[i])));
    const std::string value = host::toAnsi(QString::fromUtf8(eq + 1));
    if (!WriteProfileString(kSection, key.c_str(), value.empty() ? nullptr : value.c_str())) {
      std::fprintf(stderr, "pelmora-desktop: cannot write %s to WIN.INI\n", argv[i]);
      return 1;
    }
  }
  if (!announce()) {
    std::fprintf(stderr, "pelmora-desktop: WIN.INI changed, but there is no session bus to tell\n");
    return 1;
  }
  return 0;
}
