// The stand-in's groups: what the commands do to them, the answers, and the group files.
#include "peers/progman/ProgramManager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "peers/progman/GroupFiles.h"
#include "tests/support/small_disk.h"
#include "tests/support/special_files.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using peer::GroupFiles;
using peer::ProgramManager;

namespace {

// The placeholder keeps an item nobody knows apart from a known one with an empty answer, such as
// GROUPS when there are no groups.
std::string Answer(const ProgramManager& pm, const std::string& item) {
  return pm.request(item).value_or("(unknown)");
}

// Writes a file until the file system of dir is full.
void fill(const fs::path& dir) {
  const int fd = open((dir / "FILLER").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const std::string block(512, 'x');
  // A short write still counts as progress; the loop ends when the next write fails for lack of
  // room. If the file could not be opened, nothing is written at all.
  while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
  }
  if (fd >= 0) close(fd);
}

// Sets the immutable attribute of a file, which even the superuser cannot replace or rename
// over, and clears it again with the object.
class ImmutableFile {
 public:
  // set_ records whether the attribute was really set, so the destructor leaves a file alone that
  // it could not change.
  explicit ImmutableFile(const fs::path& path) : path_(path) { set_ = setFlag(true); }
  ~ImmutableFile() {
    // While the attribute is set the file cannot be deleted either, so a later clean-up of its
    // directory would fail.
    if (set_) setFlag(false);
  }
  bool set() const { return set_; }

 private:
  bool setFlag(bool on) const {
    // Read-only is enough for the ioctls, and needed: an immutable file cannot be opened for
    // writing, so the attribute could not be cleared again.
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Only the one bit changes, so the file's other attributes are written back as they were read.
    // If reading them failed, the next line writes nothing.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
  }

  fs::path path_;
  bool set_ = false;
};

}  // namespace

TEST(ProgramManager, CommandsWorkOnTheActiveGroup) {
  ProgramManager pm;
  EXPECT_FALSE(pm.execute("[AddItem(SOL.EXE)]")) << "no group is active yet";
  EXPECT_TRUE(pm.execute("[CreateGroup(Games)][CreateGroup(Tools)]"));
  EXPECT_EQ(Answer(pm, "GROUPS"), "Games\r\nTools\r\n");
  // Names match without regard to case: GAMES finds Games, keeps its spelling and adds no second
  // group.
  EXPECT_TRUE(pm.execute("[CreateGroup(GAMES)]")) << "an existing group becomes active";
  EXPECT_EQ(Answer(pm, "groups"), "Games\r\nTools\r\n");
  EXPECT_TRUE(
      pm.execute("[AddItem(SOL.EXE,Solitaire,C:\\WINDOWS\\SOL.EXE,2,10,20,C:\\GAMES)]"
                 "[AddItem(\"C:\\WIN APPS\\MINE.EXE\" /x)]"));
  // The group's line gives name, file and number of items. An item's line gives title, command,
  // directory, icon file, x, y and icon index, then two more fields. MINE has no position of its
  // own and gets 88,8, the second place in the row.
  EXPECT_EQ(Answer(pm, "games"),
            "\"Games\",GAMES.GRP,2\r\n"
            "\"Solitaire\",\"SOL.EXE\",C:\\GAMES,C:\\WINDOWS\\SOL.EXE,10,20,2,0,0\r\n"
            "\"MINE\",\"\"C:\\WIN APPS\\MINE.EXE\" /x\",,,88,8,0,0,0\r\n");

  EXPECT_TRUE(pm.execute("[ShowGroup(Tools,1)][AddItem(EDIT.EXE,Editor)]"));
  // DeleteItem looks for the title in the active group only, again without regard to case. MINE
  // keeps x 88 although it is now the first item.
  EXPECT_TRUE(pm.execute("[ShowGroup(Games,2)][DeleteItem(solitaire)]"));
  EXPECT_EQ(Answer(pm, "Games"),
            "\"Games\",GAMES.GRP,1\r\n\"MINE\",\"\"C:\\WIN APPS\\MINE.EXE\" /x\",,,88,8,0,0,0\r\n");
  EXPECT_EQ(Answer(pm, "Tools"), "\"Tools\",TOOLS.GRP,1\r\n\"Editor\",\"EDIT.EXE\",,,8,8,0,0,0\r\n");

  EXPECT_TRUE(pm.execute("[DeleteGroup(Games)]"));
  // Deleting the active group does not promote another: Tools still exists, yet activeGroup() is
  // null until a command names a group.
  EXPECT_EQ(pm.activeGroup(), nullptr);
  EXPECT_EQ(Answer(pm, "GROUPS"), "Tools\r\n");
  EXPECT_EQ(Answer(pm, "Games"), "(unknown)");
}

TEST(ProgramManager, RefusesBadCommandsAndStopsAtTheFirst) {
  ProgramManager pm;
  // Games stays active through the refused commands, so the AddItem rows below fail for their
  // arguments and not for want of a group.
  ASSERT_TRUE(pm.execute("[CreateGroup(Games)][AddItem(SOL.EXE,Solitaire)]"));
  // Among the rows are an x without a y (1,5), an icon index that is no number, and a name with a
  // line break, which would read as two groups in the GROUPS answer.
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

  // A run is not undone as a whole: [Bogus] is well formed but unknown, so A, made before it,
  // stays and B is never reached.
  EXPECT_FALSE(pm.execute("[CreateGroup(A)][Bogus][CreateGroup(B)]"));
  EXPECT_EQ(Answer(pm, "GROUPS"), "Games\r\nA\r\n");
}

TEST(ProgramManager, KeepsItsGroupsInFiles) {
  const fs::path dir = testsupport::makeTempDir("WINDOWS");
  // The list shares PROGMAN.INI with other sections, which must survive each rewrite of [Groups].
  testsupport::writeFile((dir / "PROGMAN.INI").string(), "[Settings]\r\nOrder= 1\r\n");
  // The first path is where the files really are, the second how answers name them:
  // C:\WINDOWS\GAMES.GRP. The managers below hold a pointer to this object, so it must outlive
  // them.
  GroupFiles files(dir, "C:\\WINDOWS");
  std::string games, tools;
  {
    // This manager is gone before the next one loads, so whatever the second one knows came from
    // the files.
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
  // The active group is not stored, so after a restart a client has to create or show a group
  // before it adds items.
  EXPECT_EQ(again.activeGroup(), nullptr);
}

TEST(GroupFiles, RoundTripsAnyFieldText) {
  // The name looks as if it held a percent escape; it must come back as these characters, not as
  // "A", which is code 41 in hexadecimal.
  peer::Group group{"Odd %41 name", "ODD.GRP", {}};
  peer::Item item;
  item.title = "Title\r\nwith\nbreaks % and \\";
  item.command = "\"C:\\X.EXE\" a,b";
  item.iconIndex = -1;
  item.minimized = true;
  group.items.push_back(item);
  // The caller supplies the file name, while the name and items start empty so that a match can
  // only come from the parsed text.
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
  // The name is in lower case on purpose: the group Old must see OLD.GRP as taken on a file system
  // that tells the two apart.
  testsupport::writeFile((dir / "old.grp").string(), "someone else's");
  testsupport::writeFile((dir / "WIN.INI").string(), "[windows]\r\n");
  GroupFiles files(dir, "C:\\WINDOWS");
  ProgramManager pm(&files);
  // The order counts, since all rows share one directory. Accessories is cut to eight letters,
  // ACCESSOR; the second finds that taken and becomes ACCESSO1, seven letters and a digit. From a
  // requested path only the base name is used, so ..\..\..\evil.ini gives EVIL.GRP. Spaces and
  // accented letters are dropped, and GROUP stands in when nothing is left.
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
    // The unreadable file is listed first, so loading has to skip it and still go on to Tools.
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
    // Without a readable list there are no groups, but GROUPS is still answered, with an empty
    // text.
    EXPECT_EQ(Answer(empty, "GROUPS"), "") << special.name;
  }
}

// Each caller (bus connection) has its own active group; one that named none works on the group
// anybody last created or showed, as with a single client.
TEST(ProgramManager, KeepsTheActiveGroupOfEachCaller) {
  ProgramManager pm;
  ASSERT_TRUE(pm.execute("[CreateGroup(Games)]", ":1.10"));
  ASSERT_TRUE(pm.execute("[CreateGroup(Tools)]", ":1.11"));
  // Tools was created last, by :1.11, but :1.10 still works on its own Games.
  EXPECT_TRUE(pm.execute("[AddItem(SOL.EXE)]", ":1.10"));
  EXPECT_TRUE(pm.execute("[AddItem(EDIT.EXE)]", ":1.11"));
  EXPECT_TRUE(pm.execute("[AddItem(CALC.EXE)]", ":1.12")) << "named none: the last group anybody chose";
  EXPECT_TRUE(pm.execute("[AddItem(NOTEPAD.EXE)]"));
  ASSERT_TRUE(pm.execute("[ShowGroup(Tools,1)]", ":1.10"));
  EXPECT_TRUE(pm.execute("[AddItem(WRITE.EXE)][DeleteItem(EDIT)]", ":1.10"));
  EXPECT_EQ(pm.activeGroup(":1.10")->name, "Tools");
  EXPECT_EQ(pm.activeGroup(":1.11")->name, "Tools");
  EXPECT_EQ(Answer(pm, "Games"), "\"Games\",GAMES.GRP,1\r\n\"SOL\",\"SOL.EXE\",,,8,8,0,0,0\r\n");
  // A new item's x is 8 plus 80 for each item already there. CALC follows EDIT at 88, NOTEPAD gets
  // 168, and WRITE 248 because EDIT is deleted only afterwards; the others do not move up.
  EXPECT_EQ(Answer(pm, "Tools"),
            "\"Tools\",TOOLS.GRP,3\r\n"
            "\"CALC\",\"CALC.EXE\",,,88,8,0,0,0\r\n"
            "\"NOTEPAD\",\"NOTEPAD.EXE\",,,168,8,0,0,0\r\n"
            "\"WRITE\",\"WRITE.EXE\",,,248,8,0,0,0\r\n");

  // A group deleted under a caller leaves that caller without one, not with somebody else's.
  ASSERT_TRUE(pm.execute("[CreateGroup(Games)]", ":1.11"));
  ASSERT_TRUE(pm.execute("[DeleteGroup(Tools)]", ":1.11"));
  // Games is now the group last chosen by anybody. The refusal shows that :1.10, having lost its
  // group, does not fall back to it as a caller that named none would.
  EXPECT_FALSE(pm.execute("[AddItem(LOST.EXE)]", ":1.10"));
  EXPECT_EQ(pm.activeGroup(":1.10"), nullptr);
  EXPECT_EQ(pm.activeGroup(":1.11")->name, "Games");
  EXPECT_EQ(pm.groups()[0].items.size(), 1u);
}

// A long-running server hears from many short-lived callers: it keeps a bounded number, and
// forgets the one it heard from longest ago, not one that is still busy.
TEST(ProgramManager, RemembersABoundedNumberOfCallers) {
  ProgramManager pm;
  ASSERT_TRUE(pm.execute("[CreateGroup(Quiet)]", ":quiet"));
  ASSERT_TRUE(pm.execute("[CreateGroup(Busy)]", ":busy"));
  // Sent without a caller, this makes Others the group that unknown or forgotten callers fall back
  // to.
  ASSERT_TRUE(pm.execute("[CreateGroup(Others)]"));
  // As many new callers as are kept push out :quiet, which says nothing more. :busy speaks now and
  // then, and each command makes it recent again.
  for (std::size_t n = 0; n < ProgramManager::kCallersKept; ++n) {
    ASSERT_TRUE(pm.execute("[ShowGroup(Others,1)]", ":" + std::to_string(n)));
    if (n % 512 == 0) {
      ASSERT_TRUE(pm.execute("[AddItem(BUSY.EXE)]", ":busy"));
    }
  }
  EXPECT_EQ(pm.activeGroup(":busy")->name, "Busy");
  EXPECT_EQ(pm.activeGroup(":quiet")->name, "Others") << "forgotten: it falls back to the server's group";
}

// On a full disk a command that cannot store its change is refused and changes nothing: what is
// in memory is what a restart reads back.
TEST(ProgramManager, AcknowledgesOnlyWhatItStoredOnAFullDisk) {
  const fs::path dir = fs::path(testsupport::makeTempDir("full")) / "WINDOWS";
  testsupport::SmallDisk disk(dir.string(), "size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs the superuser";
  GroupFiles files(dir, "C:\\WINDOWS");
  ProgramManager pm(&files);
  ASSERT_TRUE(pm.execute("[CreateGroup(Kept)]"));
  std::size_t acknowledged = 0;
  // The limit only ends the loop if the disk never fills; the assertion after it tells the two
  // endings apart.
  while (acknowledged < 10000 &&
         pm.execute("[AddItem(C:\\APPS\\PROGRAM" + std::to_string(acknowledged) +
                    ".EXE,A program with a title long enough to fill the disk soon)]")) {
    ++acknowledged;
  }
  ASSERT_LT(acknowledged, 10000u) << "the disk never filled";
  // One item for each success: the refused last one must not remain in memory.
  EXPECT_EQ(pm.groups()[0].items.size(), acknowledged);

  // The refused item may have left room for something smaller, such as a new group's file. The
  // filler takes that too, so the commands below all meet a full disk.
  fill(dir);
  const std::string kept = Answer(pm, "Kept");
  EXPECT_FALSE(pm.execute("[CreateGroup(More)]"));
  EXPECT_FALSE(pm.execute("[CreateGroup(More)]")) << "a refused group is not there for a second try";
  // Even a change that makes the group smaller has to be stored first, so it is refused as well.
  EXPECT_FALSE(pm.execute("[DeleteItem(A program with a title long enough to fill the disk soon)]"));
  EXPECT_FALSE(pm.execute("[AddItem(ONE.EXE)]"));
  EXPECT_EQ(Answer(pm, "GROUPS"), "Kept\r\n");
  EXPECT_EQ(Answer(pm, "Kept"), kept);
  // The refused CreateGroup must not have moved the active group either.
  EXPECT_EQ(pm.activeGroup()->name, "Kept");

  ProgramManager again(&files);
  again.load();
  EXPECT_EQ(Answer(again, "GROUPS"), "Kept\r\n");
  EXPECT_EQ(Answer(again, "Kept"), kept);

  fs::remove(dir / "FILLER");
  // The same manager goes on without a reload, so its earlier failures have left nothing that
  // blocks it.
  EXPECT_TRUE(pm.execute("[CreateGroup(More)][AddItem(ONE.EXE)]")) << "with room again it works";
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << "no temporary is left behind";
  }
}

// A PROGMAN.INI that cannot be replaced: what needs the list (a new group, a deleted one) is
// refused and changes nothing; a change to one group's file still works.
TEST(ProgramManager, RefusesWhatTheGroupListCannotKeep) {
  const fs::path dir = testsupport::makeTempDir("WINDOWS");
  GroupFiles files(dir, "C:\\WINDOWS");
  ProgramManager pm(&files);
  ASSERT_TRUE(pm.execute("[CreateGroup(Old)][AddItem(OLD.EXE)]"));
  // The group above has to come first: it creates PROGMAN.INI, and the attribute can only be set
  // on a file that exists.
  ImmutableFile index(dir / "PROGMAN.INI");
  if (!index.set())
    GTEST_SKIP() << "making a file immutable needs the superuser and a file system that has it";

  EXPECT_FALSE(pm.execute("[CreateGroup(New)]"));
  EXPECT_FALSE(pm.execute("[CreateGroup(New)]")) << "a refused group is not there for a second try";
  // The new group's own file could be written, but without its entry in the list no restart would
  // load it, so it must not stay behind.
  EXPECT_FALSE(fs::exists(dir / "NEW.GRP"));
  EXPECT_FALSE(pm.execute("[DeleteGroup(Old)]"));
  EXPECT_EQ(Answer(pm, "GROUPS"), "Old\r\n");
  // The list still names OLD.GRP, so a refused deletion has to leave the file in place.
  EXPECT_TRUE(fs::exists(dir / "OLD.GRP"));
  // Neither command alters which groups exist: the item goes into OLD.GRP alone.
  EXPECT_TRUE(pm.execute("[ShowGroup(Old,1)][AddItem(NEW.EXE)]"));

  ProgramManager again(&files);
  again.load();
  EXPECT_EQ(Answer(again, "GROUPS"), "Old\r\n");
  EXPECT_EQ(Answer(again, "Old"), Answer(pm, "Old"));
  EXPECT_EQ(again.groups()[0].items.size(), 2u);
}

// PROGMAN.INI and a group file that are links to files elsewhere stay links, and their targets
// get the new text; a PROGMAN.INI that links to a device is not replaced by a file of its own
// (once a world-writable one): the command that needs it is refused.
TEST(ProgramManager, WritesThroughLinksAndNeverReplacesADevice) {
  const fs::path dir = testsupport::makeTempDir("WINDOWS"), elsewhere = testsupport::makeTempDir("elsewhere");
  GroupFiles files(dir, "C:\\WINDOWS");
  ProgramManager pm(&files);
  ASSERT_TRUE(pm.execute("[CreateGroup(Tools)]"));
  for (const auto& [name, target] :
       {std::pair{"PROGMAN.INI", "INDEX.INI"}, std::pair{"TOOLS.GRP", "TOOLS.TXT"}}) {
    fs::rename(dir / name, elsewhere / target);
    fs::create_symlink(elsewhere / target, dir / name);
  }
  ASSERT_TRUE(pm.execute("[AddItem(EDIT.EXE)][CreateGroup(Games)]"));
  EXPECT_TRUE(fs::is_symlink(dir / "PROGMAN.INI"));
  EXPECT_TRUE(fs::is_symlink(dir / "TOOLS.GRP"));
  EXPECT_EQ(testsupport::readFile((elsewhere / "INDEX.INI").string()),
            "[Groups]\r\nGroup1=TOOLS.GRP\r\nGroup2=GAMES.GRP\r\n");
  EXPECT_NE(testsupport::readFile((elsewhere / "TOOLS.TXT").string()).find("EDIT.EXE"), std::string::npos);

  testsupport::makeZeroLink((dir / "PROGMAN.INI").string());
  EXPECT_FALSE(pm.execute("[CreateGroup(More)]"));
  EXPECT_TRUE(fs::is_symlink(dir / "PROGMAN.INI"));
  EXPECT_EQ(fs::read_symlink(dir / "PROGMAN.INI"), "/dev/zero");
}

// The stand-in killed while it writes a group file (here by the kernel, at a file size limit,
// half-way through the write): nothing of the write is left, before or after the next start.
TEST(ProgramManager, AWriteKilledHalfWayLeavesNoTemporary) {
  const fs::path dir = testsupport::makeTempDir("WINDOWS");
  GroupFiles files(dir, "C:\\WINDOWS");
  {
    ProgramManager pm(&files);
    ASSERT_TRUE(pm.execute("[CreateGroup(Mid)][AddItem(SMALL.EXE)]"));
  }
  const std::string longCommand = "C:\\APPS\\TOOL.EXE " + std::string(10000, 'a');
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit size{32 * 1024, 32 * 1024}, core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    signal(SIGXFSZ, SIG_DFL);
    setrlimit(RLIMIT_FSIZE, &size);
    ProgramManager pm(&files);
    pm.load();
    for (int i = 0; i < 10; ++i) pm.execute("[ShowGroup(Mid,1)][AddItem(" + longCommand + ")]");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not cut short";
  const std::vector<std::string> written = {"MID.GRP", "PROGMAN.INI"};
  EXPECT_EQ(testsupport::listDirectory(dir.string()), written);
  ProgramManager again(&files);
  again.load();
  EXPECT_TRUE(again.execute("[ShowGroup(Mid,1)][AddItem(NEXT.EXE)]"));
  EXPECT_EQ(testsupport::listDirectory(dir.string()), written);
}
namespace {

// The fault: 500 acknowledged items of 10 KB made a 5 MB group file, which the next start did not
// read, so the group was gone and the next write of the list dropped it. A change whose file the
// reader would not take is refused; every acknowledged item comes back.
TEST(ProgramManager, WhatItAcknowledgesItReadsBack) {
  const fs::path dir = testsupport::makeTempDir("WINDOWS");
  GroupFiles files(dir, "C:\\WINDOWS");
  std::size_t acknowledged = 0;
  {
    ProgramManager pm(&files);
    ASSERT_TRUE(pm.execute("[CreateGroup(Huge)]"));
    const std::string command(100000, 'x');
    for (std::size_t i = 0; i < GroupFiles::kMaxItems; ++i)
      acknowledged += pm.execute("[AddItem(" + command + std::to_string(i) + ")]");
    ASSERT_GT(acknowledged, 0u);
    EXPECT_LT(acknowledged, GroupFiles::kMaxItems) << "50 such items pass the file's bound";
    EXPECT_LE(fs::file_size(dir / "HUGE.GRP"), GroupFiles::kFileLimit);
  }
  ProgramManager again(&files);
  again.load();
  ASSERT_EQ(again.groups().size(), 1u);
  EXPECT_EQ(again.groups()[0].items.size(), acknowledged);
  ASSERT_TRUE(again.execute("[CreateGroup(Other)]"));
  ProgramManager third(&files);
  third.load();
  EXPECT_EQ(Answer(third, "GROUPS"), "Huge\r\nOther\r\n");
}

TEST(ProgramManager, RefusesItemsAndGroupsPastTheFormatsLimits) {
  const fs::path dir = testsupport::makeTempDir("WINDOWS");
  GroupFiles files(dir, "C:\\WINDOWS");
  ProgramManager pm(&files);
  for (std::size_t g = 0; g < GroupFiles::kMaxGroups; ++g)
    ASSERT_TRUE(pm.execute("[CreateGroup(G" + std::to_string(g) + ")]"));
  EXPECT_FALSE(pm.execute("[CreateGroup(One too many)]"));
  EXPECT_TRUE(pm.execute("[CreateGroup(G0)]")) << "an existing group is still made active";
  for (std::size_t i = 0; i < GroupFiles::kMaxItems; ++i) ASSERT_TRUE(pm.execute("[AddItem(A.EXE)]"));
  EXPECT_FALSE(pm.execute("[AddItem(A.EXE)]"));
  EXPECT_TRUE(pm.execute("[DeleteItem(A)][AddItem(B.EXE)]"));
  ProgramManager again(&files);
  again.load();
  EXPECT_EQ(again.groups().size(), GroupFiles::kMaxGroups);
  EXPECT_EQ(again.groups()[0].items.size(), GroupFiles::kMaxItems);
}

// The fault: a group file of 400,000 empty items stalled the stand-in for minutes and its menu
// mirror wrote an entry for each. A file reads as at most the format's items and groups, and a
// file listed twice is one group.
TEST(GroupFiles, ACraftedFileReadsWithinTheFormatsLimits) {
  const fs::path dir = testsupport::makeTempDir("WINDOWS");
  std::string text = "[Group]\r\nName=Alpha\r\n";
  for (int i = 0; i < 400000; ++i) text += "[Item]\r\n";
  testsupport::writeFile((dir / "ALPHA.GRP").string(), text);
  std::string index = "[Groups]\r\n";
  for (std::size_t n = 1; n <= 3 * GroupFiles::kMaxGroups; ++n) {
    const std::string file = n <= 2 ? "ALPHA.GRP" : "G" + std::to_string(n) + ".GRP";
    index += "Group" + std::to_string(n) + "=" + file + "\r\n";
    if (n > 2)
      testsupport::writeFile((dir / file).string(), "[Group]\r\nName=G" + std::to_string(n) + "\r\n");
  }
  testsupport::writeFile((dir / "PROGMAN.INI").string(), index);
  const std::vector<peer::Group> groups = GroupFiles(dir, "C:\\WINDOWS").load();
  ASSERT_EQ(groups.size(), GroupFiles::kMaxGroups);
  EXPECT_EQ(groups[0].name, "Alpha");
  EXPECT_EQ(groups[0].items.size(), GroupFiles::kMaxItems);
  EXPECT_EQ(groups[1].name, "G3");
}

}  // namespace
