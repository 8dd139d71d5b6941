// Message boxes: the real QMessageBox answered through the automation hook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <string>
#include <vector>

#include "tests/support/support.h"
#include "user/automation.h"
#include "user/user.h"

using user::automation::MessageBoxView;
using user::automation::ScopedMessageBoxHandler;

namespace {

// Runs real message boxes and answers them from a scoped handler that gets a view of the open box.
// A handler's nonzero return is the button ID that answers; 0 leaves the result to the key or
// close it has just sent. The handler has to be in place before MessageBox is called, because that
// call returns only once the box is answered. What a handler reads goes into locals captured by
// reference, which the test checks after the call, so they are declared before the handler.
struct Seen {
  std::string text, caption, okText;
  UINT style = 0;
  std::vector<int> buttons;
  int defaultButton = 0;
};

TEST(MessageBox, HandlerSeesTextCaptionStyleAndAnswers) {
  Seen seen;
  ScopedMessageBoxHandler h([&](MessageBoxView& box) {
    // Filled by position, so the order must follow the fields of Seen. okText receives the label
    // of the No button here, with the ampersand that marks its mnemonic.
    seen = {box.text(), box.caption(), box.buttonText(IDNO), box.style(), box.buttons(), box.defaultButton()};
    return IDNO;
  });
  // There is no MB_DEFBUTTON flag in this style, so the first button, Yes, has to be the default;
  // the icon bits must come back in style() too.
  const UINT style = MB_YESNO | MB_ICONEXCLAMATION;
  EXPECT_EQ(MessageBox(nullptr, "Are you sure you want to delete item 'Clock'?", "Delete", style), IDNO);
  EXPECT_EQ(seen.text, "Are you sure you want to delete item 'Clock'?");
  EXPECT_EQ(seen.caption, "Delete");
  EXPECT_EQ(seen.style, style);
  EXPECT_EQ(seen.buttons, (std::vector<int>{IDYES, IDNO}));
  EXPECT_EQ(seen.defaultButton, IDYES);
  EXPECT_EQ(seen.okText, "&No");
}

TEST(MessageBox, AnsiTextReachesTheBoxAndBack) {
  std::string text;
  ScopedMessageBoxHandler h([&](MessageBoxView& box) {
    text = box.text();
    return IDOK;
  });
  // A lone 0xE9 or 0x80 is not valid UTF-8 and <b> looks like markup. Equality after the round
  // trip shows that the bytes were converted both ways and the tag was kept as plain text.
  EXPECT_EQ(MessageBox(nullptr, "Caf\xe9 <b>\x80</b>", nullptr, MB_OK), IDOK);
  EXPECT_EQ(text, "Caf\xe9 <b>\x80</b>");
}

TEST(MessageBox, NullCaptionIsError) {
  std::string caption;
  ScopedMessageBoxHandler h([&](MessageBoxView& box) {
    caption = box.caption();
    return IDOK;
  });
  MessageBox(nullptr, "x", nullptr, MB_OK);
  EXPECT_EQ(caption, "Error");
}

struct SetRow {
  UINT style;
  std::vector<int> buttons;
  // A button ID, not the position that an MB_DEFBUTTON flag names.
  int defaultButton;
};

TEST(MessageBox, ButtonSetsAndDefaultButton) {
  const SetRow rows[] = {
      {MB_OK, {IDOK}, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, IDNO},
      {MB_YESNO, {IDYES, IDNO}, IDYES},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
      {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK},  // past the last button: the first one
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.style);
    // Every button gives its own ID.
    for (int id : row.buttons) {
      Seen seen;
      // A new handler for each ID, so every button of the row answers one box of its own: a
      // three-button row opens three boxes.
      ScopedMessageBoxHandler h([&](MessageBoxView& box) {
        seen.buttons = box.buttons();
        seen.defaultButton = box.defaultButton();
        return id;
      });
      EXPECT_EQ(MessageBox(nullptr, "t", "c", row.style), id);
      EXPECT_EQ(seen.buttons, row.buttons);
      EXPECT_EQ(seen.defaultButton, row.defaultButton);
    }
  }
}

TEST(MessageBox, EnterPressesTheDefaultButton) {
  ScopedMessageBoxHandler h([&](MessageBoxView& box) {
    // The handler returns 0, so the result can come only from the key. The default is the second
    // button, No, which tells Enter apart from a plain first-button or Cancel answer.
    box.pressKey(VK_RETURN);
    return 0;
  });
  EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
}

TEST(MessageBox, MnemonicPressesItsButton) {
  ScopedMessageBoxHandler h([&](MessageBoxView& box) {
    // Abort is the default here, so IDRETRY shows that the letter picked the button, not the
    // default.
    box.pressKey('R');
    return 0;
  });
  EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_ABORTRETRYIGNORE), IDRETRY);
}

struct EscapeRow {
  UINT style;
  int result;  // 0: Escape and close do nothing
};

TEST(MessageBox, EscapeAndCloseGiveTheCancelLikeResult) {
  const EscapeRow rows[] = {
      {MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL},  {MB_YESNOCANCEL, IDCANCEL}, {MB_RETRYCANCEL, IDCANCEL},
      {MB_YESNO, 0}, {MB_ABORTRETRYIGNORE, 0},
  };
  for (const auto& row : rows) {
    for (bool useClose : {false, true}) {
      SCOPED_TRACE(testing::Message() << row.style << (useClose ? " close" : " escape"));
      // When the box ignores Escape, the handler then answers with the last button, which shows
      // the box was still up.
      ScopedMessageBoxHandler h([&](MessageBoxView& box) {
        if (useClose) {
          box.close();
        } else {
          box.pressKey(VK_ESCAPE);
        }
        return row.result == 0 ? box.buttons().back() : 0;
      });
      // The last button is IDNO for Yes/No and IDIGNORE for Abort/Retry/Ignore, matching
      // buttons().back() in the handler. The other styles must give their result from the key or
      // close alone, as the handler returns 0 for them.
      int expected = row.result == 0 ? (row.style == MB_YESNO ? IDNO : IDIGNORE) : row.result;
      EXPECT_EQ(MessageBox(nullptr, "t", "c", row.style), expected);
    }
  }
}

TEST(MessageBox, CaptureWritesAPicture) {
  std::string path = testsupport::makeTempDir("capture") + "/box.png";
  bool saved = false;
  ScopedMessageBoxHandler h([&](MessageBoxView& box) {
    // The picture has to be taken inside the handler, while the box is still up.
    saved = box.capture(path);
    return IDOK;
  });
  MessageBox(nullptr, "Unexpected file format.", "Pelmora", MB_OK | MB_ICONEXCLAMATION);
  ASSERT_TRUE(saved);
  QImage image(QString::fromStdString(path));
  // A QImage that could not be loaded has width and height 0, so these bounds also catch an
  // unreadable file.
  EXPECT_GT(image.width(), 50);
  EXPECT_GT(image.height(), 20);
}

TEST(MessageBox, HandlersNestAndRestore) {
  std::vector<std::string> order;
  ScopedMessageBoxHandler outer([&](MessageBoxView& box) {
    order.push_back("outer " + box.text());
    return IDOK;
  });
  {
    // Lives only to the end of this block; its destruction puts outer back. The two return
    // different IDs, so the results also tell which one answered.
    ScopedMessageBoxHandler inner([&](MessageBoxView& box) {
      order.push_back("inner " + box.text());
      return IDCANCEL;
    });
    EXPECT_EQ(MessageBox(nullptr, "1", "c", MB_OKCANCEL), IDCANCEL);
  }
  EXPECT_EQ(MessageBox(nullptr, "2", "c", MB_OKCANCEL), IDOK);
  EXPECT_EQ(order, (std::vector<std::string>{"inner 1", "outer 2"}));
}

}  // namespace

// A megabyte of text without a blank: the box wraps and cuts what it shows to fit the screen,
// its buttons inside; the handler still sees the whole text.
TEST(MessageBox, NeverLargerThanTheScreen) {
  // 1 << 20 is 1,048,576 letters with no place for a word wrap. The words after them would be the
  // first thing lost if the handler were given the shortened text.
  const std::string text = std::string(1 << 20, 'A') + " contains an invalid path.";
  const std::string path = testsupport::makeTempDir("capture") + "/long.png";
  std::string seen;
  user::automation::ScopedMessageBoxHandler handler([&](user::automation::MessageBoxView& box) {
    seen = box.text();
    box.capture(path);
    return IDOK;
  });
  EXPECT_EQ(MessageBox(nullptr, text.c_str(), "Pelmora", MB_OK | MB_ICONEXCLAMATION), IDOK);
  EXPECT_EQ(seen, text);
  QImage shot(QString::fromStdString(path));
  // The handler drops the result of capture, so a failed capture shows up here as a null image.
  ASSERT_FALSE(shot.isNull());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(shot.width(), screen.width());
  EXPECT_LE(shot.height(), screen.height());
}

// A key held down since before the box (or left down by a synthetic press without its release)
// repeats into the box: the repeats must not answer it, or every later box would close at once.
TEST(MessageBox, RepeatsOfAKeyHeldFromBeforeDoNotAnswer) {
  bool stayedOpen = false;
  user::automation::ScopedMessageBoxHandler handler([&](user::automation::MessageBoxView& box) {
    QWidget* modal = QApplication::activeModalWidget();
    // Keys go to the widget with the focus, as typed ones would, or to the box itself when none
    // has it.
    QWidget* target = modal && modal->focusWidget() ? modal->focusWidget() : modal;
    // stayedOpen is still false on this path, so the test fails rather than passing without a box.
    if (!target) return IDCANCEL;
    for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress, QEvent::KeyRelease, QEvent::KeyPress}) {
      // The last argument marks the event as an auto-repeat. No plain press comes first, so the
      // box sees nothing but repeats.
      QKeyEvent repeat(type, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
      QCoreApplication::sendEvent(target, &repeat);
    }
    // Lets anything the repeats have posted run, so that a delayed close is noticed too.
    QCoreApplication::processEvents();
    stayedOpen = QApplication::activeModalWidget() == modal;
    // OK is the default, so a repeat that answered would give IDOK; IDCANCEL can be told apart
    // from it.
    return stayedOpen ? IDCANCEL : 0;
  });
  EXPECT_EQ(MessageBox(nullptr, "Keep?", "Pelmora", MB_OKCANCEL), IDCANCEL);
  EXPECT_TRUE(stayedOpen);
  // A key pressed in the box still answers it.
  user::automation::ScopedMessageBoxHandler press([](user::automation::MessageBoxView& box) {
    box.pressKey(VK_RETURN);
    return 0;
  });
  EXPECT_EQ(MessageBox(nullptr, "Keep?", "Pelmora", MB_OKCANCEL), IDOK);
}
