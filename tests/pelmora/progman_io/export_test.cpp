// Item > Export and File > Export against the Program Manager stand-in on the test's bus: the
// exact commands it receives, which commands are enabled, and that Cancel or no Program Manager
// send and show nothing.
#include <gtest/gtest.h>

#include "tests/pelmora/progman_io/progman_dialogs.h"
#include "tests/support/icon_fixtures.h"

using namespace progmantest;

namespace {

class ExportTest : public ProgmanTest {
 protected:
  void SetUp() override {
    ProgmanTest::SetUp();
    ASSERT_TRUE(peer.serving());
    dir_ = testsupport::makeTempDir("tools");
    dos_ = *host::toDosPath(dir_);
    testsupport::writeFile(dir_ + "/TOOL.EXE", fixtures::neFile({}));
  }

  // Three items: one with its own icon, one with none chosen and an empty directory, and one
  // whose icon comes from the program FindExecutable finds.
  void addThree() {
    addFields({"Editor", "EDIT.EXE NOTES.TXT", "C:\\WORK", "C:\\ICONS\\EDIT.ICO", 3});
    addFields({"Mail", "MAIL.EXE", "", "C:\\MAIL.EXE", -1});
    addFields({"Tool", "TOOL.EXE /x", dos_, "", -1});
    doc()->SetModifiedFlag(FALSE);
  }
  std::string toolCommand() const {
    return "[AddItem(TOOL.EXE /x,Tool," + dos_ + "\\TOOL.EXE,0,30000,30000," + dos_ + ")]";
  }

  testsupport::ProgmanPeer peer;
  std::string dir_, dos_;
};

TEST_F(ExportTest, AFolderGoesToAGroupAsOneCreateGroupAndAnAddItemPerItem) {
  addThree();
  Shown shown = run(ID_FILE_EXPORT_GROUP, {typeGroup("X")});
  EXPECT_EQ(shown.groupsDialogs, 1);
  EXPECT_EQ(peer.received(), (std::vector<std::string>{
                                 journaled("[CreateGroup(X)]"),
                                 journaled("[AddItem(EDIT.EXE NOTES.TXT,Editor,C:\\ICONS\\EDIT.ICO,3,30000,"
                                           "30000,C:\\WORK)]"),
                                 journaled("[AddItem(MAIL.EXE,Mail,C:\\MAIL.EXE,0,30000,30000,)]"),
                                 journaled(toolCommand()),
                             }));
  EXPECT_FALSE(doc()->IsModified()) << "nothing in the folder changes";
}

TEST_F(ExportTest, ExportingIntoAListedGroupAddsBesideItsItems) {
  CProgmanLink link;
  ASSERT_TRUE(link.CreateGroup("Work"));
  ASSERT_TRUE(link.AddItem("OLD.EXE", "Old"));
  addThree();
  run(ID_FILE_EXPORT_GROUP);  // the proposed name: the only group
  CStringArray lines;
  ASSERT_TRUE(link.GetGroupItems("Work", lines));
  EXPECT_EQ(lines.GetSize(), 4);
}

TEST_F(ExportTest, TheItemCommandSendsTheCurrentItem) {
  addThree();
  view()->SelectItem(2);
  run(ID_ITEM_EXPORT, {typeGroup("Tools")});
  EXPECT_EQ(peer.received(),
            (std::vector<std::string>{journaled("[CreateGroup(Tools)]"), journaled(toolCommand())}));
}

TEST_F(ExportTest, TheItemCommandWithoutACurrentItemAsksNothing) {
  Shown shown = run(ID_ITEM_EXPORT);
  EXPECT_EQ(shown.groupsDialogs, 0);
  EXPECT_TRUE(peer.received().empty());
}

TEST_F(ExportTest, TheFolderAsItemIsTheFolderFilesPath) {
  addThree();
  const std::string path = dos_ + "\\WORK.FOL";
  ASSERT_TRUE(doc()->OnSaveDocument(path.c_str()));
  doc()->SetPathName(path.c_str());
  addFields({"Unsaved", "NEW.EXE", "", "", -1});  // the file as last saved is what the item opens
  run(ID_FILE_EXPORT_ITEM, {typeGroup("Folders")});
  EXPECT_EQ(peer.received(), (std::vector<std::string>{journaled("[CreateGroup(Folders)]"),
                                                       journaled("[AddItem(" + path + ")]")}));
  EXPECT_TRUE(doc()->IsModified()) << "not saved first";
}

TEST_F(ExportTest, TheCommandsAreEnabledByTheFolder) {
  EXPECT_TRUE(enabled(ID_FILE_IMPORT));
  EXPECT_FALSE(enabled(ID_ITEM_EXPORT)) << "an empty folder";
  EXPECT_FALSE(enabled(ID_FILE_EXPORT_GROUP));
  EXPECT_FALSE(enabled(ID_FILE_EXPORT_ITEM)) << "never saved";
  addFields({"Editor", "EDIT.EXE", "", "", -1});
  EXPECT_TRUE(enabled(ID_ITEM_EXPORT));
  EXPECT_TRUE(enabled(ID_FILE_EXPORT_GROUP));
  EXPECT_FALSE(enabled(ID_FILE_EXPORT_ITEM));
  doc()->SetPathName((dos_ + "\\A.FOL").c_str());
  EXPECT_TRUE(enabled(ID_FILE_EXPORT_ITEM));
  doc()->DeleteContents();
  EXPECT_FALSE(enabled(ID_ITEM_EXPORT));
  EXPECT_FALSE(enabled(ID_FILE_EXPORT_GROUP));
  EXPECT_TRUE(enabled(ID_FILE_EXPORT_ITEM)) << "an empty folder that has a file";
}

TEST_F(ExportTest, CancelInTheGroupsDialogSendsNothing) {
  addThree();
  doc()->SetPathName((dos_ + "\\A.FOL").c_str());
  for (UINT nID : {ID_FILE_EXPORT_GROUP, ID_ITEM_EXPORT, ID_FILE_EXPORT_ITEM}) {
    SCOPED_TRACE(nID);
    Shown shown = run(nID, {typeGroup("X", IDCANCEL)});
    EXPECT_EQ(shown.groupsDialogs, 1);
    EXPECT_TRUE(peer.received().empty());
  }
}

TEST_F(ExportTest, WithoutProgramManagerNothingChangesAndNothingIsShown) {
  addThree();
  doc()->SetPathName((dos_ + "\\A.FOL").c_str());
  peer.stop();
  BoxAnswers boxes;
  for (UINT nID : {ID_FILE_EXPORT_GROUP, ID_ITEM_EXPORT, ID_FILE_EXPORT_ITEM}) {
    SCOPED_TRACE(nID);
    Shown shown = run(nID, {typeGroup("X")});
    EXPECT_EQ(shown.groupsDialogs, 1);
    EXPECT_TRUE(shown.groups.empty());
  }
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(doc()->GetItemCount(), 3);
  EXPECT_FALSE(doc()->IsModified());
}

// A CreateGroup that cannot be sent (a name too long for a command) must not leave the items to
// land in the group Program Manager last made the target.
TEST_F(ExportTest, ANameTooLongForACommandSendsNoItems) {
  CProgmanLink link;
  ASSERT_TRUE(link.CreateGroup("Earlier"));
  addThree();
  run(ID_FILE_EXPORT_GROUP, {typeGroup(std::string(250, 'g'))});
  EXPECT_EQ(peer.received().size(), 1u) << "only the test's own CreateGroup";
  CStringArray lines;
  ASSERT_TRUE(link.GetGroupItems("Earlier", lines));
  EXPECT_EQ(lines.GetSize(), 0);
}

}  // namespace
