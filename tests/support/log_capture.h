// The layer's log as a test sees it: the warnings logged while a LogCapture lives.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

// Records every warning, as "category: message", from its making to its end.
class LogCapture {
 public:
  // With a category, its warnings are turned on for the while (most are silent by default).
  explicit LogCapture(const char* category = nullptr)
      : previous_(qInstallMessageHandler(&LogCapture::record)) {
    lines().clear();
    if (category) QLoggingCategory::setFilterRules(QString::fromUtf8(category) + ".warning=true");
  }
  ~LogCapture() {
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  static QStringList& lines() {
    static QStringList all;
    return all;
  }
  // Whether a warning of the category begins with the text.
  static bool has(const QString& category, const QString& text) {
    for (const QString& line : lines())
      if (line.startsWith(category + ": " + text)) return true;
    return false;
  }

 private:
  static void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg) lines() << QString::fromUtf8(context.category) + ": " + message;
  }
  QtMessageHandler previous_;
};

}  // namespace testsupport
