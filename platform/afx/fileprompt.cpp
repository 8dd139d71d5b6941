// The framework's file dialog on QFileDialog.
#include <QFileDialog>
#include <QStringList>
#include <QTimer>

#include "afx/fileprompt_p.h"
#include "host/application.h"
#include "host/environment.h"
#include "host/preload.h"
#include "host/text_p.h"

namespace afx {

namespace {

FilePromptHandler& handler() {
  static FilePromptHandler h;
  return h;
}

QString fromAnsi(const std::string& s) { return host::fromAnsi(s); }

// "Name|*.a;*.b|All Files (*.*)|*.*||" to Qt's "Name (*.a *.b);;All Files (*.*) (*.*)".
QStringList nameFilters(const std::string& filter) {
  QStringList parts = fromAnsi(filter).split(u'|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    out << parts[i] + QStringLiteral(" (") + patterns + u')';
  }
  return out;
}

}  // namespace

FilePromptHandler setFilePromptHandler(FilePromptHandler h) {
  FilePromptHandler previous = std::move(handler());
  handler() = std::move(h);
  return previous;
}

std::optional<std::string> promptFileName(const FilePrompt& prompt) {
  host::ensureApplication();
  host::waitForFonts();
  constexpr DWORD kFileMustExist = 0x1000;
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowTitle(fromAnsi(prompt.title));
  dialog.setAcceptMode(prompt.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(prompt.open && (prompt.flags & kFileMustExist) ? QFileDialog::ExistingFile
                                                                    : QFileDialog::AnyFile);
  if (!prompt.defaultExt.empty()) dialog.setDefaultSuffix(fromAnsi(prompt.defaultExt));
  QStringList filters = nameFilters(prompt.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  std::string initial = prompt.fileName.empty() ? host::currentDosDirectory() : prompt.fileName;
  if (auto hostPath = host::toHostPath(host::absoluteDosPath(initial))) {
    QString path = QString::fromStdString(*hostPath);
    if (prompt.fileName.empty())
      dialog.setDirectory(path);
    else
      dialog.selectFile(path);
  }
  if (handler()) {
    FilePromptHandler answer = handler();
    QTimer::singleShot(0, &dialog, [&dialog, answer, prompt] {
      std::optional<std::string> chosen = answer(prompt);
      std::optional<std::string> hostPath =
          chosen ? host::toHostPath(host::absoluteDosPath(*chosen)) : std::nullopt;
      if (!hostPath) return dialog.reject();
      dialog.selectFile(QString::fromStdString(*hostPath));
      static_cast<QDialog&>(dialog).accept();
    });
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return host::toDosPath(dialog.selectedFiles().front().toStdString());
}

}  // namespace afx
