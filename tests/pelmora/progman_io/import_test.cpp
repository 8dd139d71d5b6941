// File > Import against the Program Manager stand-in on the test's bus: what the two dialogs
// list, which items are appended and in what order, and that Cancel, an unknown group or no
// Program Manager change nothing. Answers Program Manager never gives come from a scripted server.
#include <gtest/gtest.h>

#include "tests/pelmora/progman_io/progman_dialogs.h"

using namespace progmantest;

namespace {

class ImportTest : public ProgmanTest {
 protected:
  void SetUp() override {
    ProgmanTest::SetUp();
    ASSERT_TRUE(peer.serving());
    CProgmanLink link;
    // The groups are created out of order and in mixed case, so neither creation order nor plain
    // byte order, which puts "accessories" last, gives the sorted list the first test expects.
    // AddItem names no group: an item lands in the group created just before it, so the order of
    // these calls matters.
    ASSERT_TRUE(link.CreateGroup("Zebra Tools"));
    ASSERT_TRUE(link.CreateGroup("Games"));
    ASSERT_TRUE(link.AddItem("SOL.EXE", "Solitaire", "C:\\WINDOWS\\SOL.EXE", 2, "C:\\GAMES"));
    ASSERT_TRUE(link.AddItem("WINMINE.EXE /b", "Minesweeper", "C:\\WINDOWS\\WINMINE.EXE", 0, ""));
    ASSERT_TRUE(link.AddItem("CHESS.EXE", "Chess"));  // no icon given
    ASSERT_TRUE(link.CreateGroup("accessories"));
    ASSERT_TRUE(link.AddItem("NOTEPAD.EXE", "Notepad"));
    doc()->SetModifiedFlag(FALSE);
  }

  // What importing "Games" must give, in the group's order. Fields begins with the title, AddItem
  // with the command. Chess, added without an icon, comes back with an empty icon file and index
  // 0.
  const std::vector<Fields> games = {
      {"Solitaire", "SOL.EXE", "C:\\GAMES", "C:\\WINDOWS\\SOL.EXE", 2},
      {"Minesweeper", "WINMINE.EXE /b", "", "C:\\WINDOWS\\WINMINE.EXE", 0},
      {"Chess", "CHESS.EXE", "", "", 0},
  };
  // Constructed with the fixture, so it exists before SetUp runs, and every test gets its own.
  testsupport::ProgmanPeer peer;
};

TEST_F(ImportTest, TheGroupsAreListedSortedWithTheFirstProposed) {
  // Only the groups dialog's answer is replaced. An items dialog opened by mistake would get the
  // default Select All and OK, and the counts below would show it.
  Shown shown = run(ID_FILE_IMPORT, {press(IDCANCEL)});
  EXPECT_EQ(shown.groups, (std::vector<std::string>{"accessories", "Games", "Zebra Tools"}));
  EXPECT_EQ(shown.groupText, "accessories");
  EXPECT_EQ(shown.itemsDialogs, 0) << "Cancel ends the command";
  EXPECT_EQ(doc()->GetItemCount(), 0);
  EXPECT_FALSE(doc()->IsModified());
}

TEST_F(ImportTest, SelectAllAppendsEveryItemInTheGroupsOrderAfterTheFolders) {
  addItem("Mine", "MINE.EXE");
  // Lower case on purpose: the group is still found as "Games".
  Shown shown = run(ID_FILE_IMPORT, {typeGroup("games")});
  EXPECT_EQ(shown.itemsGroup, "games") << "the name as typed";
  EXPECT_EQ(shown.titles, (std::vector<std::string>{"Solitaire", "Minesweeper", "Chess"})) << "not sorted";
  // Counted as the dialog opens, before the answer presses Select All.
  EXPECT_EQ(shown.selectedAtStart, 0);
  // An item added directly without an icon has index -1, unlike the imported Chess with 0.
  std::vector<Fields> expected = {{"Mine", "MINE.EXE", "", "", -1}};
  expected.insert(expected.end(), games.begin(), games.end());
  EXPECT_EQ(items(), expected);
  EXPECT_TRUE(doc()->IsModified());

  run(ID_FILE_IMPORT, {typeGroup("Games")});
  // One item of its own plus two imports of three.
  EXPECT_EQ(doc()->GetItemCount(), 7) << "a second import appends the items again";
}

TEST_F(ImportTest, ItemsPickedInAnyOrderAreAppendedInTheGroupsOrder) {
  const struct {
    const char* name;
    // Zero-based list positions: {2, 0} clicks Chess, then Solitaire with Ctrl, and still expects
    // Solitaire first.
    std::vector<int> clicks;
    std::vector<Fields> appended;
  } cases[] = {
      {"last then first", {2, 0}, {games[0], games[2]}},
      {"middle alone", {1}, {games[1]}},
      {"all backwards", {2, 1, 0}, games},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Import appends, so without this the second case would find three items instead of one.
    doc()->DeleteContents();
    run(ID_FILE_IMPORT, {typeGroup("Games"), pick(c.clicks)});
    EXPECT_EQ(items(), c.appended);
  }
}

TEST_F(ImportTest, CancelOrNoSelectionInTheItemsDialogChangesNothing) {
  const struct {
    const char* name;
    std::function<void(HWND)> items;
  } cases[] = {
      {"Cancel after Select All",
       [](HWND dlg) {
         // Gives Cancel a selection to discard.
         ua::pressButton(dlg, IDC_SELECT_ALL);
         ua::pressButton(dlg, IDCANCEL);
       }},
      {"Escape after a pick",
       [](HWND dlg) {
         ua::selectListEntry(dlg, IDC_ITEM_NAMES, 1);
         ua::sendKey(dlg, VK_ESCAPE);
       }},
      {"OK with nothing selected", press(IDOK)},
  };
  // The folder isn't emptied between cases, so an item let in by one would fail the later ones
  // too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shown shown = run(ID_FILE_IMPORT, {typeGroup("Games"), c.items});
    // Shows that the command got as far as the items dialog, so the unchanged folder is that
    // dialog's doing.
    EXPECT_EQ(shown.itemsDialogs, 1);
    EXPECT_EQ(doc()->GetItemCount(), 0);
    EXPECT_FALSE(doc()->IsModified());
  }
}

TEST_F(ImportTest, AGroupProgramManagerDoesNotKnowListsNothingAndImportsNothing) {
  BoxAnswers boxes;
  Shown shown = run(ID_FILE_IMPORT, {typeGroup("Nowhere")});
  EXPECT_EQ(shown.itemsGroup, "Nowhere");
  EXPECT_TRUE(shown.titles.empty());
  EXPECT_EQ(doc()->GetItemCount(), 0);
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ImportTest, WithoutProgramManagerTheDialogsAreEmptyAndNothingIsShown) {
  // Stopped only now, because SetUp needs it to create the groups.
  peer.stop();
  BoxAnswers boxes;
  Shown shown = run(ID_FILE_IMPORT, {typeGroup("Games")});
  EXPECT_EQ(shown.groupsDialogs, 1);
  EXPECT_TRUE(shown.groups.empty());
  EXPECT_EQ(shown.groupText, "");
  EXPECT_EQ(shown.itemsDialogs, 1);
  EXPECT_TRUE(shown.titles.empty());
  EXPECT_EQ(doc()->GetItemCount(), 0);
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_TRUE(boxes.boxes.empty());
}

// Item lines the stand-in never writes, from a server that answers chosen texts.
TEST_F(ImportTest, LinesAreTakenAsProgramManagerGivesThem) {
  peer.stop();
  testsupport::ScriptedDdeServer server(QStringLiteral("org.pelmora.Dde.PROGMAN"), false);
  ASSERT_TRUE(server.serving());
  server.answer(QStringLiteral("GROUPS"), "Odd\r\n");
  // The first line describes the group and gives no entry. In the others the icon index is the
  // seventh field.
  server.answer(QStringLiteral("Odd"),
                "\"Odd\",ODD.GRP,5\r\n"
                "\"No Index\",\"EDIT.EXE\",C:\\WORK,C:\\EDIT.ICO,0,0\r\n"
                "\r\n"
                "\"Not A Number\",\"calc.exe /x\",c:\\tools,c:\\ICONS.DLL,1,2,two,0,0\r\n"
                "\"Last Field\",\"A.EXE\",,,1,2,7\r\n"
                "\"Lower\",\"b.exe\",d:\\,,1,2,-3,0\r\n");
  // The default answers accept "Odd" as proposed and select every entry, the empty one included.
  Shown shown = run(ID_FILE_IMPORT);
  EXPECT_EQ(shown.groups, std::vector<std::string>{"Odd"});
  // The empty line keeps an entry of its own, so every entry stands for its line.
  EXPECT_EQ(shown.titles, (std::vector<std::string>{"No Index", "", "Not A Number", "Last Field", "Lower"}));
  // Five entries give four items, as the empty line adds none. "No Index" stops after six fields
  // and "two" is no number, so both get 0; -3 is kept as it stands.
  EXPECT_EQ(items(), (std::vector<Fields>{
                         {"No Index", "EDIT.EXE", "C:\\WORK", "C:\\EDIT.ICO", 0},
                         {"Not A Number", "calc.exe /x", "c:\\tools", "c:\\ICONS.DLL", 0},
                         {"Last Field", "A.EXE", "", "", 0},  // an index without a comma behind it is lost
                         {"Lower", "b.exe", "d:\\", "", -3},
                     }));
}

}  // namespace
