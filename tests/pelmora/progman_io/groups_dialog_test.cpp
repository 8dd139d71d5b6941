// The groups dialog against a Program Manager that answers late: what the user types while the
// dialog's request for the groups waits reaches the dialog after it, in order.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <atomic>

#include "tests/pelmora/progman_io/progman_dialogs.h"
#include "tests/support/window_system_input.h"

using namespace progmantest;

namespace {

class GroupsDialogTest : public ProgmanTest {
 protected:
  // The frame's window, where the keyboard is while the dialog is still being made.
  QWindow* frameWindow() const {
    char title[256] = {0};
    GetWindowText(frame()->m_hWnd, title, sizeof title);
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
      if (w->isVisible() && w->title() == QLatin1String(title)) return w;
    }
    return nullptr;
  }
};

// The fault: keys typed while the request waited never arrived, and the dialog held nothing.
TEST_F(GroupsDialogTest, KeysTypedWhileTheGroupsRequestWaitsReachTheDialogInOrder) {
  testsupport::ScriptedDdeServer server(QStringLiteral("org.pelmora.Dde.PROGMAN"), false);
  ASSERT_TRUE(server.serving());
  server.answer(QStringLiteral("GROUPS"), QByteArray("Games\r\nTools\r\n"));
  addItem("Editor", "EDIT.EXE");
  QPointer<QWindow> typedInto = frameWindow();
  ASSERT_NE(typedInto, nullptr);
  testsupport::prepareWindowSystemInput();
  // While the server holds its answer, the user types a name, corrects it, and presses Enter.
  std::atomic<bool> typed{false};
  server.beforeAnswer([&] {
    if (typed.exchange(true)) return;
    testsupport::typeText(typedInto, QStringLiteral("toolx"));
    testsupport::typeKey(typedInto, Qt::Key_Backspace, QStringLiteral("\b"));
    testsupport::typeText(typedInto, QStringLiteral("s"));
    testsupport::typeKey(typedInto, Qt::Key_Return, QStringLiteral("\r"));
  });
  // The typed Enter ends the dialog; should the keys be lost, Cancel ends it after 5 s.
  Answers answers;
  answers.groups = [](HWND dlg) {
    QTimer::singleShot(5000, [dlg] {
      if (IsWindow(dlg)) EndDialog(dlg, IDCANCEL);
    });
  };
  Shown shown = run(ID_FILE_EXPORT_GROUP, answers);

  EXPECT_EQ(shown.groupsDialogs, 1);
  EXPECT_EQ(shown.groups, (std::vector<std::string>{"Games", "Tools"}));
  const std::vector<QByteArray> executes = server.executes();
  ASSERT_FALSE(executes.empty()) << "the dialog did not end with the typed Enter";
  EXPECT_EQ(executes[0], QByteArray("[CreateGroup(tools)]", 21));
}

}  // namespace
