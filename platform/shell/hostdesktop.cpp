// The host desktop's data the layer writes: files replaced only when their text changes, the
// escapes of desktop entries and XML, the opener's command and the databases' refresh.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "gdi/icon_p.h"
#include "host/environment.h"
#include "host/files.h"
#include "shell/hostdesktop_p.h"
#include "shell/launch_p.h"
#include "shell/log_p.h"

namespace shell {
namespace {

// Turns strings and icons into files under the XDG directories and keeps those files current. The
// escaping functions build the values, writeIfChanged compares before it replaces, and removeStale
// clears out files that are no longer wanted; the icon functions rest on both. Their results say
// whether anything on disk changed. The refresh functions run the desktop's own tools on the
// finished directories, so they belong after the writes.
constexpr int kToolWaitMs = 10000;

std::string homeDir(const char* variable, const char* fallback) {
  // Only an absolute value counts; one that is unset, empty or relative, such as "data", gives the
  // fallback under the home directory.
  if (const char* v = std::getenv(variable); v && v[0] == '/') return v;
  return QDir::homePath().toStdString() + fallback;
}

QString qpath(const std::string& path) { return QString::fromStdString(path); }

void runTool(const char* name, const std::string& dir) {
  QString tool = QStandardPaths::findExecutable(QString::fromLatin1(name));
  // A missing tool or directory is passed over without a log entry, since there is nothing to
  // refresh.
  if (tool.isEmpty() || !QFileInfo(qpath(dir)).isDir()) return;
  LaunchResult r = launch({tool.toStdString(), dir}, "", kToolWaitMs);
  if (r.error || r.exitCode != 0)
    qCDebug(lcShell) << name << dir.c_str() << "failed" << r.error << r.exitCode;
}

std::string iconDir(int size) {
  return dataHome() + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
}

}  // namespace

std::string dataHome() { return homeDir("XDG_DATA_HOME", "/.local/share"); }
std::string configHome() { return homeDir("XDG_CONFIG_HOME", "/.config"); }

namespace {

// True when the file holds exactly text (one open, one stat and one read: this runs for every
// file of the menu after every command).
bool holds(const std::string& path, const std::string& text) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Comparing the size first settles most changes without reading, and the regular-file test keeps
  // the read below off other kinds of file.
  bool same = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(text.size());
  std::string current(same ? text.size() : 0, '\0');
  for (std::size_t done = 0; same && done < current.size();) {
    ssize_t n = read(fd, current.data() + done, current.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // End of file before the expected size means the file shrank meanwhile; it then counts as
    // different.
    same = n > 0;
    if (same) done += static_cast<std::size_t>(n);
  }
  close(fd);
  return same && current == text;
}

}  // namespace

// False also covers a file that was already right, so it does not by itself mean failure.
bool writeIfChanged(const std::string& path, const std::string& text) {
  if (holds(path, text)) return false;
  QDir().mkpath(QFileInfo(qpath(path)).absolutePath());
  return host::replaceFile(path, text);
}

bool removeStale(const std::string& dir, const std::string& prefix, const std::string& suffix,
                 const std::vector<std::string>& keep) {
  // Names only (readdir, no stat per entry): the applications folder can hold many entries.
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  std::vector<std::string> stale;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    // The length test keeps the subtraction below from wrapping and stops prefix and suffix from
    // sharing characters: with "a-" and "-b", the name "a-b" is too short to match.
    if (name.size() < prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    // Names are only collected here and unlinked after closedir, so the directory does not change
    // under the scan.
    if (std::find(keep.begin(), keep.end(), name) == keep.end()) stale.push_back(name);
  }
  closedir(d);
  bool removed = false;
  // The unlink stands left of the || so that it runs for each name even after one has succeeded.
  for (const std::string& name : stale) removed = unlink((dir + "/" + name).c_str()) == 0 || removed;
  return removed;
}

std::string desktopString(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Other control characters are dropped. The unsigned cast keeps the bytes of multi-byte
        // UTF-8 characters, which would be negative where char is signed.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
  return out;
}

// Two layers of escaping apply in order: first the quoting of the argument, then the string
// escapes over the whole. So a$b becomes "a\$b" and finally "a\\$b", while a single backslash ends
// up as four. An empty argument becomes "" so that it still counts as one. A percent sign alone
// needs no quotes: 100% gives 100%%.
std::string execArgument(const std::string& utf8) {
  // Reserved characters make the argument quoted; inside the quotes ", `, $ and \ are escaped.
  const bool quote = utf8.empty() || utf8.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
  std::string arg;
  for (char c : utf8) {
    if (c == '%') {
      arg += "%%";
    } else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
      arg += '\\';
      arg += c;
    } else {
      arg += c;
    }
  }
  return desktopString(quote ? "\"" + arg + "\"" : arg);
}

// Works byte by byte, so the length stays the same and each byte of a non-ASCII character becomes
// its own '-'. "My App" gives "my-app".
std::string desktopIdPart(const std::string& ansi) {
  std::string id;
  for (char c : ansi) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      id += c;
    else if (c >= 'A' && c <= 'Z')
      id += static_cast<char>(c - 'A' + 'a');
    else
      id += '-';
  }
  return id;
}

std::string xmlText(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Tab is the one control character kept; line breaks are dropped. Apostrophes pass
        // unchanged, so an attribute value made here belongs in double quotes.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

std::string openerPath() {
  char buffer[4096];
  // readlink does not terminate the buffer, so its return value is used as the length. If it
  // fails, the opener's path becomes relative to the current directory.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string dir =
      n > 0 ? QFileInfo(QString::fromLocal8Bit(buffer, static_cast<int>(n))).absolutePath().toStdString()
            : std::string(".");
  return dir + "/pelmora-open";
}

// Each path is escaped on its own, so one with blanks stays a single argument: a root of /srv/my
// root gives --root "/srv/my root".
std::string openerExec() {
  return execArgument(openerPath()) + " --root " + execArgument(host::rootDirectory());
}

void refreshMimeDatabase() { runTool("update-mime-database", dataHome() + "/mime"); }
void refreshDesktopDatabase() { runTool("update-desktop-database", dataHome() + "/applications"); }

bool saveIconPng(HICON icon, const std::string& name, bool* changed) {
  // Cleared first so that the early returns below also leave it defined.
  if (changed) *changed = false;
  const gdi::IconData* data = gdi::iconData(icon);
  if (!data || data->image.isNull()) return false;
  const QImage& image = data->image;
  // The width alone picks the directory: an image 32 pixels wide goes to 32x32/apps.
  const std::string path = iconDir(image.width()) + "/" + name + ".png";
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) return false;
  }
  bool written = writeIfChanged(path, bytes.toStdString());
  // The icon file's larger image serves the theme's larger size (high-DPI menus).
  if (!data->large.isNull()) {
    QByteArray large;
    QBuffer buffer(&large);
    buffer.open(QIODevice::WriteOnly);
    // The larger image is an extra: if it cannot be encoded, the result still depends on the first
    // file alone.
    if (data->large.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
      written =
          writeIfChanged(iconDir(data->large.width()) + "/" + name + ".png", large.toStdString()) || written;
  }
  if (changed) *changed = written;
  // Asked of the disk because written is also false when the icon was already there unchanged.
  return QFileInfo::exists(qpath(path));
}

bool removeStaleIcons(const std::string& prefix, const std::vector<std::string>& keep) {
  QDir hicolor(qpath(dataHome() + "/icons/hicolor"));
  bool removed = false;
  // Goes through every size present, so the larger images saved beside the normal ones are cleared
  // too. A size without an apps folder just removes nothing.
  for (const QString& size : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    std::vector<std::string> files;
    // keep holds bare icon names, while removeStale compares whole file names; without the
    // extension, no icon would be kept.
    for (const auto& k : keep) files.push_back(k + ".png");
    removed = removeStale(hicolor.filePath(size + "/apps").toStdString(), prefix, ".png", files) || removed;
  }
  return removed;
}

}  // namespace shell
