// A session bus that every user of the machine may connect to, as a bus configured with
// <allow user="*"/> on a socket others can reach is, and a way to call on it as another user.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/support.h"

namespace testsupport {

class BusForEveryUser {
 public:
  // Starts the bus and points DBUS_SESSION_BUS_ADDRESS at it: make one before the first use of
  // the bus in the test process. address() is empty when it could not start.
  BusForEveryUser() {
    char dir[] = "/tmp/pelmora-open-bus-XXXXXX";
    if (!mkdtemp(dir)) return;
    m_dir = dir;
    chmod(dir, 0755);  // others may reach the socket
    const std::string config = writeFile(m_dir + "/bus.conf", R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=)" + m_dir + R"(/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
    m_daemon = std::make_unique<ChildProcess>(std::vector<std::string>{
        "/usr/bin/dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=1"});
    m_address = m_daemon->readLine();
    if (!m_address.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
  }
  ~BusForEveryUser() {
    m_daemon.reset();
    std::error_code ec;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
  }
  BusForEveryUser(const BusForEveryUser&) = delete;
  BusForEveryUser& operator=(const BusForEveryUser&) = delete;

  const std::string& address() const { return m_address; }
  // Ends the bus daemon, as the end of a session does.
  void stop() { m_daemon.reset(); }

  // A user id other than this process's, which it may run commands as (it runs as root); 0 when
  // it cannot switch users.
  static uid_t anotherUser() { return geteuid() == 0 ? 65534 : 0; }

  // Runs a shell command as anotherUser(); its exit status.
  static int runAsAnotherUser(const std::string& command) {
    const std::string uid = std::to_string(anotherUser());
    return std::system(("setpriv --reuid=" + uid + " --regid=" + uid + " --clear-groups " + command).c_str());
  }

 private:
  std::string m_dir;
  std::string m_address;
  std::unique_ptr<ChildProcess> m_daemon;
};

}  // namespace testsupport
