// The stand-in's groups: what the commands do to them, the answers, and the group files.
#include "peers/progman/ProgramManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "peers/progman/GroupFiles.h"
#include "tests/support/special_files.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using peer::GroupFiles;
using peer::ProgramManager;

namespace {

std::string Answer(const ProgramManager& pm, const std::string& item) {
  return pm.request(item).value_or("(unknown)");
}

}  // namespace

TEST(ProgramManager, CommandsWorkOnTheActiveGroup) {
  ProgramManager pm;
  EXPECT_FALSE(pm.execute("[AddItem(SOL.EXE)]")) << "no group is active yet";
  EXPECT_TRUE(pm.execute("[CreateGroup(Games)][CreateGroup(Tools)]"));
  EXPECT_EQ(Answer(pm, "GROUPS"), "Games\r\nTools\r\n");
  EXPECT_TRUE(pm.execute("[CreateGroup(GAMES)]")) << "an existing group becomes active";
  EXPECT_EQ(Answer(pm, "groups"), "Games\r\nTools\r\n");
  EXPECT_TRUE(
      pm.execute("[AddItem(SOL.EXE,Solitaire,C:\\WINDOWS\\SOL.EXE,2,10,20,C:\\GAMES)]"
                 "[AddItem(\"C:\\WIN APPS\\MINE.EXE\" /x)]"));
  EXPECT_EQ(Answer(pm, "games"),
            "\"Games\",GAMES.GRP,2\r\n"
            "\"Solitaire\",\"SOL.EXE\",C:\\GAMES,C:\\WINDOWS\\SOL.EXE,10,20,2,0,0\r\n"
            "\"MINE\",\"\"C:\\WIN APPS\\MINE.EXE\" /x\",,,88,8,0,0,0\r\n");

  EXPECT_TRUE(pm.execute("[ShowGroup(Tools,1)][AddItem(EDIT.EXE,Editor)]"));
  EXPECT_TRUE(pm.execute("[ShowGroup(Games,2)][DeleteItem(solitaire)]"));
  EXPECT_EQ(Answer(pm, "Games"),
            "\"Games\",GAMES.GRP,1\r\n\"MINE\",\"\"C:\\WIN APPS\\MINE.EXE\" /x\",,,88,8,0,0,0\r\n");
  EXPECT_EQ(Answer(pm, "Tools"), "\"Tools\",TOOLS.GRP,1\r\n\"Editor\",\"EDIT.EXE\",,,8,8,0,0,0\r\n");

  EXPECT_TRUE(pm.execute("[DeleteGroup(Games)]"));
  EXPECT_EQ(pm.activeGroup(), nullptr);
  EXPECT_EQ(Answer(pm, "GROUPS"), "Tools\r\n");
  EXPECT_EQ(Answer(pm, "Games"), "(unknown)");
}

TEST(ProgramManager, RefusesBadCommandsAndStopsAtTheFirst) {
  ProgramManager pm;
  ASSERT_TRUE(pm.execute("[CreateGroup(Games)][AddItem(SOL.EXE,Solitaire)]"));
  const char* refused[] = {
      "[Bogus(x)]",
      "[CreateGroup()]",
      "[CreateGroup(a,b,c)]",
      "[DeleteGroup(Nothing)]",
      "[ShowGroup(Games)]",
      "[ShowGroup(Games,x)]",
      "[ShowGroup(Nothing,1)]",
      "[AddItem()]",
      "[AddItem(a,b,c,x)]",
      "[AddItem(a,b,c,1,5)]",
      "[AddItem(a,b,c,1,2,3,d,e)]",
      "[DeleteItem(Nothing)]",
      "[CreateGroup(\"Fake\r\nGroup\")]",
      "[CreateGroup(Games]",
  };
  for (const char* text : refused) EXPECT_FALSE(pm.execute(text)) << text;
  EXPECT_EQ(Answer(pm, "GROUPS"), "Games\r\n");
  EXPECT_EQ(pm.groups()[0].items.size(), 1u);

  EXPECT_FALSE(pm.execute("[CreateGroup(A)][Bogus][CreateGroup(B)]"));
  EXPECT_EQ(Answer(pm, "GROUPS"), "Games\r\nA\r\n");
}

TEST(ProgramManager, KeepsItsGroupsInFiles) {
  const fs::path dir = testsupport::makeTempDir("WINDOWS");
  testsupport::writeFile((dir / "PROGMAN.INI").string(), "[Settings]\r\nOrder= 1\r\n");
  GroupFiles files(dir, "C:\\WINDOWS");
  std::string games, tools;
  {
    ProgramManager pm(&files);
    pm.load();
    ASSERT_TRUE(
        pm.execute("[CreateGroup(Games)][AddItem(SOL.EXE,100% Fun,C:\\WINDOWS\\SOL.EXE,3)]"
                   "[CreateGroup(Tools)][AddItem(EDIT.EXE)][CreateGroup(Gone)][DeleteGroup(Gone)]"));
    games = Answer(pm, "Games");
    tools = Answer(pm, "Tools");
  }
  EXPECT_EQ(games,
            "\"Games\",C:\\WINDOWS\\GAMES.GRP,1\r\n"
            "\"100% Fun\",\"SOL.EXE\",,C:\\WINDOWS\\SOL.EXE,8,8,3,0,0\r\n");
  EXPECT_TRUE(fs::exists(dir / "GAMES.GRP"));
  EXPECT_FALSE(fs::exists(dir / "GONE.GRP"));
  const std::string index = testsupport::readFile((dir / "PROGMAN.INI").string());
  EXPECT_EQ(index, "[Settings]\r\nOrder= 1\r\n[Groups]\r\nGroup1=GAMES.GRP\r\nGroup2=TOOLS.GRP\r\n");

  ProgramManager again(&files);
  again.load();
  EXPECT_EQ(Answer(again, "GROUPS"), "Games\r\nTools\r\n");
  EXPECT_EQ(Answer(again, "Games"), games);
  EXPECT_EQ(Answer(again, "Tools"), tools);
  EXPECT_EQ(again.activeGroup(), nullptr);
}

TEST(GroupFiles, RoundTripsAnyFieldText) {
  peer::Group group{"Odd %41 name", "ODD.GRP", {}};
  peer::Item item;
  item.title = "Title\r\nwith\nbreaks % and \\";
  item.command = "\"C:\\X.EXE\" a,b";
  item.iconIndex = -1;
  item.minimized = true;
  group.items.push_back(item);
  peer::Group back{"", "ODD.GRP", {}};
  ASSERT_TRUE(GroupFiles::parseGroup(GroupFiles::formatGroup(group), back));
  EXPECT_EQ(back.name, group.name);
  ASSERT_EQ(back.items.size(), 1u);
  EXPECT_EQ(back.items[0].title, item.title);
  EXPECT_EQ(back.items[0].command, item.command);
  EXPECT_EQ(back.items[0].iconIndex, -1);
  EXPECT_TRUE(back.items[0].minimized);
  EXPECT_FALSE(GroupFiles::parseGroup("not a group file", back));
}

// Group files are new .GRP files directly in the Windows directory, whatever a command asks for.
TEST(ProgramManager, ChoosesSafeGroupFileNames) {
  const fs::path root = testsupport::makeTempDir("names");
  const fs::path dir = root / "WINDOWS";
  fs::create_directories(dir);
  testsupport::writeFile((dir / "old.grp").string(), "someone else's");
  testsupport::writeFile((dir / "WIN.INI").string(), "[windows]\r\n");
  GroupFiles files(dir, "C:\\WINDOWS");
  ProgramManager pm(&files);
  const struct {
    const char* command;
    const char* file;
  } cases[] = {
      {"[CreateGroup(Accessories)]", "ACCESSOR.GRP"},
      {"[CreateGroup(Accessories Two)]", "ACCESSO1.GRP"},
      {"[CreateGroup(Games,GAMES.GRP)]", "GAMES.GRP"},
      {"[CreateGroup(Escape,..\\..\\..\\evil.ini)]", "EVIL.GRP"},
      {"[CreateGroup(Win,C:\\WINDOWS\\WIN.INI)]", "WIN.GRP"},
      {"[CreateGroup(Old)]", "OLD1.GRP"},
      {"[CreateGroup(Jeux \xE9t\xE9)]", "JEUXT.GRP"},
      {"[CreateGroup(***)]", "GROUP.GRP"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(pm.execute(c.command)) << c.command;
    EXPECT_EQ(pm.activeGroup()->fileName, c.file) << c.command;
    EXPECT_TRUE(fs::exists(dir / c.file)) << c.file;
  }
  EXPECT_EQ(testsupport::readFile((dir / "old.grp").string()), "someone else's");
  EXPECT_EQ(testsupport::readFile((dir / "WIN.INI").string()), "[windows]\r\n");
  EXPECT_FALSE(fs::exists(root / "evil.ini"));
  EXPECT_FALSE(fs::exists(root / "EVIL.GRP"));
}

// A listed group file, or PROGMAN.INI itself, that is a FIFO or a link to /dev/zero reads as
// missing: start-up neither waits for a writer nor grows without end.
TEST(ProgramManager, AFifoOrDeviceAmongItsFilesReadsAsMissing) {
  for (const testsupport::SpecialFile& special : testsupport::kSpecialFiles) {
    const fs::path dir = testsupport::makeTempDir("WINDOWS");
    GroupFiles files(dir, "C:\\WINDOWS");
    {
      ProgramManager pm(&files);
      ASSERT_TRUE(pm.execute("[CreateGroup(Tools)]"));
    }
    testsupport::writeFile((dir / "PROGMAN.INI").string(),
                           "[Groups]\r\nGroup1=GAMES.GRP\r\nGroup2=TOOLS.GRP\r\n");
    special.make((dir / "GAMES.GRP").string());
    testsupport::FifoRescue rescueGroup((dir / "GAMES.GRP").string());
    ProgramManager pm(&files);
    pm.load();
    EXPECT_EQ(Answer(pm, "GROUPS"), "Tools\r\n") << special.name;

    special.make((dir / "PROGMAN.INI").string());
    testsupport::FifoRescue rescueIndex((dir / "PROGMAN.INI").string());
    ProgramManager empty(&files);
    empty.load();
    EXPECT_EQ(Answer(empty, "GROUPS"), "") << special.name;
  }
}
