// The stand-in's window: its groups and items as the commands left them, refreshed after the
// commands a client sends over the bus, with the groups the user folded kept folded.
#include "peers/progman/GroupsWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <string>
#include <vector>

#include "host/application.h"
#include "peers/progman/ProgmanServer.h"
#include "tests/support/commands.h"
#include "tests/support/support.h"

using peer::GroupsWindow;
using peer::ProgramManager;

namespace {

// Each row as "title|command|directory|icon", groups unindented and items indented.
std::vector<std::string> Rows(const GroupsWindow& window) {
  std::vector<std::string> rows;
  for (int i = 0; i < window.topLevelItemCount(); ++i) {
    QTreeWidgetItem* group = window.topLevelItem(i);
    // The suffix marks only the group's own row; a folded group still has its children, so its
    // items are listed after it either way.
    rows.push_back(group->text(0).toStdString() + (group->isExpanded() ? "" : " (folded)"));
    for (int j = 0; j < group->childCount(); ++j) {
      QTreeWidgetItem* item = group->child(j);
      QStringList fields;
      // Empty columns keep their separators, so an item with just a title and a command ends in
      // "||".
      for (int column = 0; column < 4; ++column) fields << item->text(column);
      rows.push_back("  " + fields.join('|').toStdString());
    }
  }
  return rows;
}

// Runs this thread's event loop for about ms milliseconds. A plain sleep would leave queued events
// and timers undelivered.
void Serve(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class GroupsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { host::ensureApplication(); }
};

TEST_F(GroupsWindowTest, ShowsEveryGroupWithItsItemsInOrder) {
  ProgramManager pm;
  // AddItem takes command, title, icon file, icon index, x, y and directory, while a row puts the
  // directory before the icon. Without a title, WINMINE.EXE shows as WINMINE. The single bytes
  // \xe9 and \xfc must come out as the characters U+00E9 and U+00FC.
  ASSERT_TRUE(
      pm.execute("[CreateGroup(Games)][AddItem(SOL.EXE,Solitaire,C:\\WINDOWS\\SOL.EXE,2,10,20,C:\\GAMES)]"
                 "[AddItem(WINMINE.EXE)][CreateGroup(Caf\xe9)][AddItem(NOTE.EXE,M\xfcller)]"));
  // Built after the commands and never refreshed, so the constructor itself has to fill the rows.
  GroupsWindow window(pm);
  EXPECT_EQ(window.windowTitle(), "Program Manager");
  EXPECT_EQ(Rows(window), (std::vector<std::string>{
                              "Games",
                              "  Solitaire|SOL.EXE|C:\\GAMES|C:\\WINDOWS\\SOL.EXE, 2",
                              "  WINMINE|WINMINE.EXE||",
                              "Caf\u00e9",
                              "  M\u00fcller|NOTE.EXE||",
                          }));
}

TEST_F(GroupsWindowTest, ARefreshShowsTheChangesAndKeepsFoldedGroupsFolded) {
  ProgramManager pm;
  ASSERT_TRUE(pm.execute("[CreateGroup(Games)][AddItem(SOL.EXE)][CreateGroup(Tools)][AddItem(EDIT.EXE)]"));
  GroupsWindow window(pm);
  window.topLevelItem(0)->setExpanded(false);
  // Work takes the second row, which Tools had, and must appear unfolded while Games stays folded.
  ASSERT_TRUE(pm.execute("[DeleteGroup(Tools)][CreateGroup(Work)][AddItem(WORD.EXE,Word)]"));
  window.refresh();
  EXPECT_EQ(Rows(window),
            (std::vector<std::string>{"Games (folded)", "  SOL|SOL.EXE||", "Work", "  Word|WORD.EXE||"}));
}

// The program's hook: a command from a client on the bus (dbus-send) shows in the window.
TEST_F(GroupsWindowTest, CommandsFromTheBusShowOnceTheyAreDone) {
  ProgramManager pm;
  peer::ProgmanServer server(pm);
  ASSERT_EQ(server.start(), peer::ProgmanServer::Start::Serving);
  GroupsWindow window(pm);
  server.setArrivalHandler([&] { window.scheduleRefresh(); });
  // Empty at first, so the rows checked at the end can come only from the client's command.
  EXPECT_TRUE(Rows(window).empty());

  QProcess client;
  // With --print-reply the client waits for the answer, and an error reply gives a nonzero exit
  // code.
  client.start("dbus-send", {"--session", "--print-reply", "--dest=org.pelmora.Dde.PROGMAN",
                             "/org/pelmora/Dde", "org.pelmora.Dde.Execute", "string:PROGMAN",
                             QString::fromStdString(testsupport::dbusByteArray(
                                 "[CreateGroup(Games)][AddItem(SOL.EXE,Solitaire)]"))});
  QElapsedTimer timer;
  timer.start();
  // Events must keep running here, as QProcess learns of the client's exit through them; ten
  // seconds bound the wait.
  while (client.state() != QProcess::NotRunning && timer.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
  // The client may exit before the scheduled refresh has run, so the loop gets another 200 ms.
  Serve(200);
  EXPECT_EQ(Rows(window), (std::vector<std::string>{"Games", "  Solitaire|SOL.EXE||"}));
}

}  // namespace
