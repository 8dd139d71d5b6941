// MessageBox on QMessageBox, with the classic button sets, icons, default button and results,
// and the answerer hook that can answer the real box in the user's place.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "host/application.h"
#include "host/guarded.h"
#include "host/modal_p.h"
#include "host/preload.h"
#include "host/text_p.h"
#include "user/input_p.h"
#include "user/msgbox_p.h"
#include "user/user.h"
#include "user/user_p.h"

namespace user {
namespace {

struct ButtonSpec {
  int id;
  const char* label;
};

std::vector<ButtonSpec> buttonsFor(UINT type) {
  switch (type) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
      return {{IDOK, "OK"}};
  }
}

// The answer Escape and the close button give: Cancel when there is one, OK for a lone OK
// button, none otherwise.
int escapeResult(UINT type) {
  switch (type) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
      return IDCANCEL;
    case MB_YESNO:
    case MB_ABORTRETRYIGNORE:
      return 0;
    default:
      return IDOK;
  }
}

QMessageBox::Icon iconFor(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

const char* kIdProperty = "pelmoraId";

// QMessageBox picks an Escape button of its own (No, for instance); the classic box has none
// when it lacks Cancel and a lone OK, so Escape and close are swallowed there.
class ClassicBox : public QMessageBox {
 public:
  ClassicBox(QWidget* parent, UINT style) : QMessageBox(parent), style_(style) {}

  int result(QAbstractButton* clicked) const {
    if (clicked) return clicked->property(kIdProperty).toInt();
    return escapeResult(style_ & MB_TYPEMASK);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && escapeResult(style_ & MB_TYPEMASK) == 0) return;
    QMessageBox::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (escapeResult(style_ & MB_TYPEMASK) == 0) {
      e->ignore();
      return;
    }
    QMessageBox::closeEvent(e);
  }

 private:
  UINT style_;
};

QAbstractButton* buttonWithId(QMessageBox* box, int id) {
  for (QAbstractButton* b : box->buttons()) {
    if (b->property(kIdProperty).toInt() == id) return b;
  }
  return nullptr;
}

int qtKeyFor(UINT vk) {
  switch (vk) {
    case VK_ESCAPE:
      return Qt::Key_Escape;
    case VK_RETURN:
      return Qt::Key_Return;
    case VK_TAB:
      return Qt::Key_Tab;
    case VK_SPACE:
      return Qt::Key_Space;
    case VK_LEFT:
      return Qt::Key_Left;
    case VK_RIGHT:
      return Qt::Key_Right;
    default:
      break;
  }
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
  return 0;
}

class BoxView : public MessageBoxView {
 public:
  BoxView(ClassicBox* box, std::string text, std::string caption, UINT style, HWND owner)
      : box_(box), text_(std::move(text)), caption_(std::move(caption)), style_(style), owner_(owner) {}

  std::string text() const override { return text_; }
  std::string caption() const override { return caption_; }
  UINT style() const override { return style_; }
  HWND owner() const override { return owner_; }
  std::vector<int> buttons() const override {
    std::vector<int> ids;
    for (const ButtonSpec& spec : buttonsFor(style_ & MB_TYPEMASK)) ids.push_back(spec.id);
    return ids;
  }
  int defaultButton() const override {
    QPushButton* b = box_ ? box_->defaultButton() : nullptr;
    return b ? b->property(kIdProperty).toInt() : 0;
  }
  std::string buttonText(int id) const override {
    QAbstractButton* b = box_ ? buttonWithId(box_, id) : nullptr;
    return b ? host::toAnsi(b->text()) : std::string();
  }
  bool press(int id) override {
    QAbstractButton* b = box_ ? buttonWithId(box_, id) : nullptr;
    if (!b) return false;
    b->click();
    return true;
  }
  void pressKey(UINT vk) override {
    int key = qtKeyFor(vk);
    if (!box_ || key == 0) return;
    QWidget* target = box_->focusWidget() ? box_->focusWidget() : box_.data();
    QString text = (vk >= 'A' && vk <= 'Z') ? QString(QChar(vk)).toLower() : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0, text, false, 1, keyboardDevice());
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, 0, 0, 0, text, false, 1, keyboardDevice());
    QCoreApplication::sendEvent(target, &down);
    if (box_) QCoreApplication::sendEvent(box_->focusWidget() ? box_->focusWidget() : box_.data(), &up);
  }
  void close() override {
    if (box_) box_->close();
  }
  bool capture(const std::string& path) const override {
    return box_ && box_->grab().save(QString::fromLocal8Bit(path.c_str()));
  }

 private:
  QPointer<ClassicBox> box_;
  std::string text_;
  std::string caption_;
  UINT style_;
  HWND owner_;
};

MessageBoxAnswerer& answererSlot() {
  static MessageBoxAnswerer answerer;
  return answerer;
}

void buildButtons(ClassicBox& box, UINT style) {
  std::vector<ButtonSpec> specs = buttonsFor(style & MB_TYPEMASK);
  std::size_t def = ((style & MB_DEFMASK) >> 8);
  if (def >= specs.size()) def = 0;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    // One role for all keeps the classic left-to-right order; the results come from the IDs.
    QPushButton* b = box.addButton(QString::fromLatin1(specs[i].label), QMessageBox::AcceptRole);
    b->setProperty(kIdProperty, specs[i].id);
    if (i == def) box.setDefaultButton(b);
    if (specs[i].id == escapeResult(style & MB_TYPEMASK)) box.setEscapeButton(b);
  }
}

// Runs the answerer once the box's modal loop is running.
void scheduleHandler(ClassicBox& box, const std::string& text, const std::string& caption, UINT style,
                     HWND owner) {
  MessageBoxAnswerer handler = answererSlot();
  if (!handler) return;
  ClassicBox* target = &box;
  QMetaObject::invokeMethod(
      &box,
      [target, handler, text, caption, style, owner] {
        BoxView view(target, text, caption, style, owner);
        // An answerer that fails answers as Escape would, or with the first button.
        auto unanswered = [&] {
          int escape = escapeResult(style & MB_TYPEMASK);
          return escape != 0 ? escape : view.buttons().front();
        };
        int answer = host::guarded(lcUser, unanswered, [&] { return handler(view); });
        if (answer != 0 && !view.press(answer)) {
          qCWarning(lcUser) << "message box has no button" << answer;
        }
      },
      Qt::QueuedConnection);
}

// What the box shows of its text: text beyond what a screen can hold loses its middle to an
// ellipsis (the start and the end, where a message says what happened, stay), and long runs
// without a blank get a break opportunity (a zero-width space) so they wrap. So the box, its
// buttons included, always fits the screen. The caller's text is kept whole for the answerer
// (MessageBoxView::text).
QString shownText(QString text, const QRect& screen) {
  constexpr int kRun = 40;
  constexpr qsizetype kTail = 120;
  const int lineHeight = std::max(1, QFontMetrics(QApplication::font()).lineSpacing());
  const qsizetype maxLines = std::max(4, screen.height() / 2 / lineHeight);
  const qsizetype maxChars = maxLines * 60;
  const QChar ellipsis(0x2026);
  if (text.size() > maxChars) text = text.left(maxChars - kTail) + ellipsis + text.right(kTail);
  QStringList lines = text.split('\n');
  if (lines.size() > maxLines) {
    const QString last = lines.last();
    lines = lines.mid(0, maxLines - 2);
    lines << QString(ellipsis) << last;
  }
  QString out;
  for (const QString& line : lines) {
    if (!out.isEmpty()) out += '\n';
    int run = 0;
    for (QChar c : line) {
      out += c;
      run = c.isSpace() ? 0 : run + 1;
      if (run >= kRun) {
        out += QChar(0x200B);
        run = 0;
      }
    }
  }
  return out;
}

int runBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle) {
  host::ensureApplication();
  // Shell-open commands and drops wait while the box is up.
  host::ModalScope modal;
  std::string text = lpszText ? lpszText : "";
  std::string caption = lpszTitle ? lpszTitle : "Error";
  // A box on a disabled window would be disabled with it, so such an owner only gives it a place.
  QWidget* owner = widgetOf(hwndParent) ? widgetOf(hwndParent)->window() : nullptr;
  host::waitForFonts();
  ClassicBox box(owner && owner->isEnabled() ? owner : nullptr, fuStyle);
  box.setTextFormat(Qt::PlainText);
  const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
  box.setText(shownText(host::fromAnsi(text), available));
  box.setWindowTitle(host::fromAnsi(caption));
  box.setIcon(iconFor(fuStyle));
  box.setWindowModality(Qt::ApplicationModal);
  if (escapeResult(fuStyle & MB_TYPEMASK) == 0) {
    box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
  }
  buildButtons(box, fuStyle);
  // A box without a Qt parent still stays over its owner under a window manager.
  if (owner && !box.parentWidget()) {
    box.winId();
    owner->winId();
    if (box.windowHandle() && owner->windowHandle())
      box.windowHandle()->setTransientParent(owner->windowHandle());
  }
  scheduleHandler(box, text, caption, fuStyle, hwndParent);
  box.exec();
  return box.result(box.clickedButton());
}

}  // namespace

Q_LOGGING_CATEGORY(lcUser, "pelmora.user", QtCriticalMsg)

}  // namespace user

namespace user {
MessageBoxAnswerer setMessageBoxAnswerer(MessageBoxAnswerer answerer) {
  return std::exchange(answererSlot(), std::move(answerer));
}
}  // namespace user

int MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle) {
  return host::guarded(user::lcUser, 0,
                       [&] { return user::runBox(hwndParent, lpszText, lpszTitle, fuStyle); });
}
