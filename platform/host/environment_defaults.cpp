// The default machine made on first use: drives C: and Z:, the Windows and system directories,
// the initialisation files, the registration database and the launchers of the stand-ins.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include "host/environment.h"
#include "host/environment_p.h"
#include "host/files.h"

namespace fs = std::filesystem;

namespace host {
namespace {

constexpr const char* kWinIni = "[windows]\r\n\r\n[Desktop]\r\n\r\n[extensions]\r\n\r\n[colors]\r\n";
// Nothing restarts or reboots the machine unless its user names a command here.
constexpr const char* kSystemIni = "[boot]\r\nshell=\r\nreboot=\r\nwm=openbox\r\n";
constexpr const char* kRegDat = "REGEDIT\n";
constexpr const char* kProgmanStandIn = "pelmora-progman";
// WINFILE.EXE lies in C:\WINDOWS, so the root of drive C: is the directory above its own.
constexpr const char* kWinfileLauncher =
    "#!/bin/sh\n"
    "# File Manager: opens the host's file manager on the root of drive C:.\n"
    "exec xdg-open \"$(cd \"$(dirname -- \"$0\")/..\" && pwd)\"\n";

std::string shellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// The target of a launcher written by progmanLauncher: the single-quoted word after "exec ".
std::string launcherTarget(const std::string& script) {
  std::size_t pos = script.find("\nexec ");
  if (pos == std::string::npos) return {};
  std::string out;
  for (std::size_t i = pos + 6; i < script.size();) {
    if (script[i] == '\'') {
      std::size_t end = script.find('\'', i + 1);
      if (end == std::string::npos) return {};
      out.append(script, i + 1, end - i - 1);
      i = end + 1;
    } else if (script[i] == '\\' && i + 1 < script.size()) {
      out += script[i + 1];
      i += 2;
    } else {
      break;
    }
  }
  return out;
}

using Publish = FileReplacement::Publish;

// A file of the defaults, with exactly the permission bits given. Published only if absent, of
// two programs making the same file one wins and both see a complete file.
void writeDefaultFile(const std::string& path, const std::string& bytes, unsigned mode, Publish publish) {
  FileReplacement file(path, publish);
  if (file.fd() >= 0 && ::fchmod(file.fd(), static_cast<mode_t>(mode)) == 0 && writeAll(file.fd(), bytes))
    file.commit();
}

std::string progmanLauncher(const std::string& target) {
  return "#!/bin/sh\n"
         "# Program Manager: starts the stand-in of this build.\n"
         "exec " +
         shellQuote(target) + " \"$@\"\n";
}

std::string readSmallFile(const std::string& path) {
  return readRegularFile(path, kSmallFileLimit).value_or(std::string());
}

bool isExecutableFile(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// The stand-in a launcher of the layer starts. A launcher of the layer is a regular file holding
// exactly what progmanLauncher wrote for that stand-in, the one form every build so far has
// written; anything else in its place (a program, a script or a link of the user's, a launcher
// the user edited) is the user's, and gives nothing.
std::optional<std::string> layerLauncherTarget(const std::string& path, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  const std::string text = readSmallFile(path);
  std::string target = launcherTarget(text);
  if (text.empty() || text != progmanLauncher(target)) return std::nullopt;
  return target;
}

// PROGMAN.EXE is made when missing, and made again when it is a launcher of the layer whose
// stand-in is gone (a build directory removed) while this build has one. A file of the user's is
// never replaced.
void makeProgmanLauncher(const std::string& path) {
  const std::string ours = programDirectory() + "/" + kProgmanStandIn;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    writeDefaultFile(path, progmanLauncher(ours), 0755, Publish::OnlyIfAbsent);
    return;
  }
  const std::optional<std::string> target = layerLauncherTarget(path, st);
  if (target && !isExecutableFile(*target) && isExecutableFile(ours) && *target != ours) {
    writeDefaultFile(path, progmanLauncher(ours), 0755, Publish::Replacing);
  }
}

void makeDirectory(const std::optional<std::string>& path) {
  if (path && mkdir(path->c_str(), 0755) != 0 && errno != EEXIST) {
    qCDebug(lcHost) << "cannot make" << path->c_str() << strerror(errno);
  }
}

// Files whose content never changes between builds (WINFILE.EXE among them) are written only
// where nothing is: what lies there, the user's or an earlier build's, stays.
void makeFileOnce(const std::string& root, const std::string& dosPath, const char* bytes, unsigned mode) {
  std::optional<std::string> path = mapDosPath(root, dosPath);
  struct stat st;
  if (path && lstat(path->c_str(), &st) != 0) writeDefaultFile(*path, bytes, mode, Publish::OnlyIfAbsent);
}

}  // namespace

std::string programDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

void makeDefaults(const std::string& root) {
  std::error_code ec;
  fs::create_directories(root + "/dosdevices", ec);
  fs::create_directories(root + "/drive_c", ec);
  // symlink() fails when the link exists: a link the user changed is kept.
  symlink("../drive_c", (root + "/dosdevices/c:").c_str());
  symlink("/", (root + "/dosdevices/z:").c_str());

  const std::string windows(kWindowsDirectory);
  makeDirectory(mapDosPath(root, windows));
  makeDirectory(mapDosPath(root, std::string(kSystemDirectory)));
  makeFileOnce(root, windows + "\\WIN.INI", kWinIni, 0644);
  makeFileOnce(root, windows + "\\SYSTEM.INI", kSystemIni, 0644);
  makeFileOnce(root, windows + "\\REG.DAT", kRegDat, 0644);
  makeFileOnce(root, windows + "\\WINFILE.EXE", kWinfileLauncher, 0755);
  if (std::optional<std::string> progman = mapDosPath(root, windows + "\\PROGMAN.EXE"))
    makeProgmanLauncher(*progman);
}

}  // namespace host
