// Host programs' icons through the desktop entries of the XDG data directories and the icon
// theme. The entries are indexed by the program they start, and indexed again when one of the
// application directories changes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QTextStream>
#include <map>
#include <vector>

#include "host/application.h"
#include "host/files.h"
#include "shell/hosticon_p.h"

namespace shell {
namespace {

constexpr int kIconSize = 32;
constexpr std::size_t kPictureLimit = 16u << 20;  // more than any icon picture holds

QStringList dataDirectories() {
  QStringList dirs;
  QString home = qEnvironmentVariable("XDG_DATA_HOME");
  dirs << (home.isEmpty() ? QDir::homePath() + "/.local/share" : home);
  QString rest = qEnvironmentVariable("XDG_DATA_DIRS");
  dirs << (rest.isEmpty() ? QStringList{"/usr/local/share", "/usr/share"}
                          : rest.split(':', Qt::SkipEmptyParts));
  return dirs;
}

// The first word of an Exec line: unquoted, field codes and arguments dropped.
QString execProgram(const QString& exec) {
  QString s = exec.trimmed();
  if (s.startsWith('"')) {
    int end = s.indexOf('"', 1);
    return end > 0 ? s.mid(1, end - 1) : QString();
  }
  return s.section(' ', 0, 0);
}

QString canonicalProgram(const QString& program) {
  if (program.isEmpty()) return {};
  QString path = program.contains('/') ? program : QStandardPaths::findExecutable(program);
  return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

struct DesktopIndex {
  std::vector<std::pair<QString, qint64>> stamps;  // application directories and their times
  std::map<QString, QString> iconByProgram;        // canonical program path -> Icon value
};

void indexEntry(const QString& file, DesktopIndex& index) {
  std::optional<std::string> bytes = host::readRegularFile(file.toStdString(), host::kSmallFileLimit);
  if (!bytes) return;
  QString text = QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
  QTextStream in(&text, QIODevice::ReadOnly);
  bool inEntry = false;
  QString icon, exec, tryExec;
  while (!in.atEnd()) {
    QString line = in.readLine().trimmed();
    if (line.startsWith('[')) {
      inEntry = line == "[Desktop Entry]";
    } else if (inEntry) {
      if (line.startsWith("Icon=")) icon = line.mid(5).trimmed();
      if (line.startsWith("Exec=")) exec = line.mid(5);
      if (line.startsWith("TryExec=")) tryExec = line.mid(8).trimmed();
    }
  }
  if (icon.isEmpty()) return;
  for (const QString& program : {canonicalProgram(execProgram(exec)), canonicalProgram(tryExec)}) {
    if (!program.isEmpty()) index.iconByProgram.emplace(program, icon);
  }
}

std::vector<std::pair<QString, qint64>> currentStamps() {
  std::vector<std::pair<QString, qint64>> stamps;
  for (const QString& dir : dataDirectories()) {
    QFileInfo info(dir + "/applications");
    stamps.emplace_back(info.filePath(), info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1);
  }
  return stamps;
}

const DesktopIndex& desktopIndex() {
  static DesktopIndex index;
  static bool built = false;
  auto stamps = currentStamps();
  if (built && stamps == index.stamps) return index;
  index = DesktopIndex{stamps, {}};
  // Earlier directories win: emplace keeps the first entry seen for a program.
  for (const auto& [dir, time] : stamps) {
    if (time < 0) continue;
    QDirIterator it(dir, {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) indexEntry(it.next(), index);
  }
  built = true;
  return index;
}

QImage iconImage(const QIcon& icon) {
  if (icon.isNull()) return {};
  QImage image = icon.pixmap(kIconSize, kIconSize).toImage();
  if (image.isNull()) return {};
  image = image.convertToFormat(QImage::Format_ARGB32);
  if (image.width() == kIconSize && image.height() == kIconSize) return image;
  // Other shapes are scaled to fit and centred on a transparent square.
  image = image.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage square(kIconSize, kIconSize, QImage::Format_ARGB32);
  square.fill(Qt::transparent);
  QPainter p(&square);
  p.drawImage((kIconSize - image.width()) / 2, (kIconSize - image.height()) / 2, image);
  return square;
}

// An icon named in a desktop entry: a file path, a theme icon, or a picture in the data
// directories' hicolor and pixmaps folders (the places the icon theme rules fall back on).
// A picture file read whole through the host's bounded reader (a FIFO or device is no picture).
QImage pictureFile(const QString& path) {
  std::optional<std::string> bytes = host::readRegularFile(path.toStdString(), kPictureLimit);
  if (!bytes) return {};
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
  return image.isNull() ? QImage() : iconImage(QIcon(QPixmap::fromImage(image)));
}

QImage namedIcon(const QString& name) {
  if (QFileInfo(name).isAbsolute()) return pictureFile(name);
  // NOTE: without a theme (Qt's offscreen platform) the theme lookup finds nothing, so it is
  // skipped.
  if (!QIcon::themeName().isEmpty()) {
    if (QImage image = iconImage(QIcon::fromTheme(name)); !image.isNull()) return image;
  }
  for (const QString& dir : dataDirectories()) {
    for (const char* place : {"/icons/hicolor/32x32/apps/", "/icons/hicolor/48x48/apps/", "/pixmaps/"}) {
      QString file = dir + place + name + ".png";
      if (!QFileInfo::exists(file)) continue;
      if (QImage image = pictureFile(file); !image.isNull()) return image;
    }
  }
  return {};
}

// A program window: a frame with a title bar.
QImage drawnProgramIcon() {
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(QColor(0, 0, 0));
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(2, 4, 27, 23);
  p.fillRect(3, 5, 26, 5, QColor(0, 0, 128));
  p.fillRect(6, 14, 20, 2, QColor(128, 128, 128));
  p.fillRect(6, 19, 14, 2, QColor(128, 128, 128));
  return image;
}

}  // namespace

bool isHostExecutable(const std::string& hostPath) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(hostPath.c_str(), X_OK) != 0)
    return false;
  const int fd = host::openRegularFile(hostPath, O_RDONLY);
  if (fd < 0) return false;
  char bytes[4] = {};
  ssize_t got = ::read(fd, bytes, sizeof bytes);
  ::close(fd);
  QByteArray head(bytes, got > 0 ? static_cast<qsizetype>(got) : 0);
  return head.startsWith(
             "\x7f"
             "ELF") ||
         head.startsWith("#!");
}

QImage hostProgramIcon(const std::string& hostPath) {
  host::ensureApplication();
  const DesktopIndex& index = desktopIndex();
  QString program = QFileInfo(QString::fromStdString(hostPath)).canonicalFilePath();
  if (auto it = index.iconByProgram.find(program); it != index.iconByProgram.end()) {
    if (QImage image = namedIcon(it->second); !image.isNull()) return image;
  }
  if (QImage image = namedIcon("application-x-executable"); !image.isNull()) return image;
  return drawnProgramIcon();
}

}  // namespace shell
