// CProgmanLink against the real Program Manager stand-in on the test's bus: the exact command
// texts it receives and their effect, reading groups back, and the failures (no Program Manager,
// no bus, a server that never answers).
#include "progman/CProgmanLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "ddeml/ddeml_p.h"
#include "tests/support/commands.h"
#include "tests/support/dde_peers.h"
#include "tests/support/support.h"

namespace {

std::vector<std::string> Lines(const CStringArray& a) {
  std::vector<std::string> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i].str());
  return out;
}

// Starts from an empty array, so the result is what SplitLines adds for this text alone.
std::vector<std::string> Split(const char* text) {
  CStringArray lines;
  CProgmanLink::SplitLines(text, lines);
  return Lines(lines);
}

}  // namespace

TEST(CProgmanLink, SendsTheExactCommandTexts) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  CProgmanLink link;
  const std::string longName(235, 'n');  // [CreateGroup( + 235 + ,ABCD)] = 255 characters
  const struct {
    // In the AddItem cases a directory argument, even an empty one, gives the long form with icon,
    // index, 30000,30000 and directory. Without it the command stops after the last argument that
    // says something: an icon brings its index along, and an empty icon or title is left out with
    // what follows. WORD(-1) is written as 65535. The journal doubles each backslash.
    std::function<BOOL()> op;
    std::string received;  // as the stand-in's journal writes it: "\0" is the terminating NUL
  } cases[] = {
      {[&] { return link.CreateGroup("Games"); }, "[CreateGroup(Games)]\\0"},
      {[&] { return link.CreateGroup("Games", ""); }, "[CreateGroup(Games)]\\0"},
      {[&] { return link.CreateGroup("Games", "GAMES.GRP"); }, "[CreateGroup(Games,GAMES.GRP)]\\0"},
      {[&] { return link.ShowGroup("Accessories", 1); }, "[ShowGroup(Accessories,1)]\\0"},
      {[&] { return link.ShowGroup("Games", 0xFFFF); }, "[ShowGroup(Games,65535)]\\0"},
      {[&] { return link.AddItem("EDIT.EXE", "Editor", "", 0, ""); },
       "[AddItem(EDIT.EXE,Editor,,0,30000,30000,)]\\0"},
      {[&] { return link.AddItem("EDIT.EXE", "Editor", "C:\\TOOLS\\EDIT.EXE", 2); },
       "[AddItem(EDIT.EXE,Editor,C:\\\\TOOLS\\\\EDIT.EXE,2)]\\0"},
      {[&] { return link.AddItem("EDIT.EXE", "Editor", "C:\\E.ICO", WORD(-1), "C:\\WORK"); },
       "[AddItem(EDIT.EXE,Editor,C:\\\\E.ICO,65535,30000,30000,C:\\\\WORK)]\\0"},
      {[&] { return link.AddItem("EDIT.EXE", "Editor", "", 0); }, "[AddItem(EDIT.EXE,Editor)]\\0"},
      {[&] { return link.AddItem("EDIT.EXE", "", "", 0); }, "[AddItem(EDIT.EXE)]\\0"},
      {[&] { return link.AddItem("EDIT.EXE"); }, "[AddItem(EDIT.EXE)]\\0"},
      {[&] { return link.AddItem("EDIT.EXE", "Tools, Misc"); }, "[AddItem(EDIT.EXE,Tools, Misc)]\\0"},
      {[&] { return link.DeleteItem("Editor"); }, "[DeleteItem(Editor)]\\0"},
      {[&] { return link.DeleteGroup("Games"); }, "[DeleteGroup(Games)]\\0"},
      {[&] { return link.CreateGroup(longName.c_str(), "ABCD"); }, "[CreateGroup(" + longName + ",ABCD)]\\0"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(cases[i].op()) << cases[i].received;
    const auto received = peer.received();
    // Each call must add exactly one entry, so nothing is sent twice; it is an ASSERT because
    // back() needs an entry.
    ASSERT_EQ(received.size(), i + 1);
    EXPECT_EQ(received.back(), cases[i].received);
  }
  EXPECT_EQ(CProgmanLink::FormatCreateGroup(longName.c_str(), "ABCD").GetLength(), 255);
  EXPECT_EQ(ddeml::instanceCount(), 0u);
}

TEST(CProgmanLink, RefusesACommandThatWouldBeCutShort) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  CProgmanLink link;
  // 13 characters of "[CreateGroup(", 236 of name and 7 of ",ABCD)]" make 256, one more than the
  // longest command accepted in the test above.
  const std::string name(236, 'n');  // one character too many
  EXPECT_FALSE(link.CreateGroup(name.c_str(), "ABCD"));
  EXPECT_FALSE(link.AddItem(std::string(300, 'c').c_str()));
  // Over the limit the formatter gives an empty string, not a shortened command.
  EXPECT_TRUE(CProgmanLink::FormatCreateGroup(name.c_str(), "ABCD").IsEmpty());
  EXPECT_TRUE(peer.received().empty()) << "nothing was sent";
  EXPECT_EQ(ddeml::instanceCount(), 0u);
}

// A "]" inside an argument would end the command there and run the rest as commands of their
// own: a folder's item title could delete the user's groups.
TEST(CProgmanLink, AnArgumentCannotEndItsCommand) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  CProgmanLink link;
  ASSERT_TRUE(link.CreateGroup("Games"));
  ASSERT_TRUE(link.CreateGroup("Evil"));
  const std::string title = "x,,0,30000,30000,)][DeleteGroup(Games)][AddItem(y";
  EXPECT_TRUE(link.AddItem("X.EXE", title.c_str(), "", 0, ""));
  // The "]" makes the link enclose the title in double quotes, which keeps the whole of it one
  // argument.
  EXPECT_EQ(peer.received().back(), "[AddItem(X.EXE,\"" + title + "\",,0,30000,30000,)]\\0");
  // This title needs enclosing because of its "]", but its own quote would end the enclosing, so
  // the call is refused and nothing is sent.
  EXPECT_FALSE(link.AddItem("X.EXE", "quote\" and ]")) << "cannot be enclosed";
  EXPECT_FALSE(link.DeleteGroup("a\"]"));
  // A quote in another argument would end the enclosing early.
  EXPECT_FALSE(link.AddItem("X.EXE", "\"x", "y][DeleteGroup(Games)][AddItem(z", 0, ""));
  EXPECT_TRUE(link.AddItem("\"C:\\MY APPS\\X.EXE\" /p", "Plain")) << "quotes alone go as they are";
  // Two groups made and two items accepted; the three refused calls left no entry.
  EXPECT_EQ(peer.received().size(), 4u);

  CStringArray names;
  ASSERT_TRUE(link.GetGroupNames(names));
  // Games is still there, so the DeleteGroup inside the title was not run as a command.
  EXPECT_EQ(Lines(names), (std::vector<std::string>{"Games", "Evil"}));
  CStringArray items;
  // AddItem names no group; the items went to the group created last.
  ASSERT_TRUE(link.GetGroupItems("Evil", items));
  ASSERT_EQ(items.GetSize(), 2);
  CString strTitle, strCommand, strDir, strIcon;
  SHORT index = -1;
  ASSERT_TRUE(CProgmanLink::ParseItemLine(items[0], strTitle, strCommand, strDir, strIcon, index));
  EXPECT_EQ(strTitle, title.c_str()) << "the whole title is the item's";
  EXPECT_EQ(CProgmanLink::FormatCreateGroup("Notes [old]", nullptr), "[CreateGroup(\"Notes [old]\")]");
  // Parentheses alone do not call for quotes, unlike the "]" in the line above.
  EXPECT_EQ(CProgmanLink::FormatShowGroup("Tools (new)", 1), "[ShowGroup(Tools (new),1)]");
}

TEST(CProgmanLink, ReadsBackWhatItMade) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  CProgmanLink link;
  ASSERT_TRUE(link.CreateGroup("Games"));
  // Goes to Games, the group just made. Title, command, directory, icon file and index all differ,
  // so a mix-up of fields shows when the line is parsed below.
  ASSERT_TRUE(link.AddItem("SOL.EXE", "Solitaire", "C:\\WINDOWS\\SOL.EXE", 2, "C:\\GAMES"));
  ASSERT_TRUE(link.AddItem("WINMINE.EXE", "Minesweeper"));
  ASSERT_TRUE(link.CreateGroup("Tools, Misc"));  // the comma splits: group Tools, file MISC
  ASSERT_TRUE(link.AddItem("EDIT.EXE", "Editor"));

  CStringArray names;
  // An entry from before has to stay: the names are added to the array, not put in place of its
  // contents.
  names.Add("kept");
  ASSERT_TRUE(link.GetGroupNames(names));
  EXPECT_EQ(Lines(names), (std::vector<std::string>{"kept", "Games", "Tools"}));

  CStringArray items;
  // Made as "Games": the group is found whatever the case.
  ASSERT_TRUE(link.GetGroupItems("games", items));
  ASSERT_EQ(items.GetSize(), 2);
  CString title, command, dir, icon;
  SHORT index = -1;
  ASSERT_TRUE(CProgmanLink::ParseItemLine(items[0], title, command, dir, icon, index));
  EXPECT_EQ(title, "Solitaire");
  EXPECT_EQ(command, "SOL.EXE");
  EXPECT_EQ(dir, "C:\\GAMES");
  EXPECT_EQ(icon, "C:\\WINDOWS\\SOL.EXE");
  EXPECT_EQ(index, 2);
  ASSERT_TRUE(CProgmanLink::ParseItemLine(items[1], title, command, dir, icon, index));
  EXPECT_EQ(title, "Minesweeper");
  // The item was added without an icon, and its index reads back as 0.
  EXPECT_EQ(index, 0);

  // A new link sees the same groups, since they live in the server and not in the link. The 22
  // characters are 8 for "Tools" with its quotes and comma and 14 for the path as far as MIS.
  EXPECT_EQ(CProgmanLink().Request("Tools").Left(22), "\"Tools\",C:\\WINDOWS\\MIS");

  ASSERT_TRUE(link.ShowGroup("Games", 1));
  ASSERT_TRUE(link.DeleteItem("Solitaire"));
  // Needed because GetGroupItems adds to what the array already holds.
  items.RemoveAll();
  ASSERT_TRUE(link.GetGroupItems("Games", items));
  EXPECT_EQ(items.GetSize(), 1);
  ASSERT_TRUE(link.DeleteGroup("Games"));
  names.RemoveAll();
  ASSERT_TRUE(link.GetGroupNames(names));
  EXPECT_EQ(Lines(names), (std::vector<std::string>{"Tools"}));
  items.RemoveAll();
  EXPECT_FALSE(link.GetGroupItems("Games", items)) << "unknown now";
  EXPECT_EQ(items.GetSize(), 0);
  EXPECT_EQ(ddeml::instanceCount(), 0u);
}

TEST(CProgmanLink, FailsWithoutProgramManager) {
  // No server is started in this test, so there is nobody to connect to; every call has to fail,
  // and a request gives an empty string.
  CProgmanLink link;
  EXPECT_FALSE(link.Execute("[CreateGroup(Games)]"));
  EXPECT_FALSE(link.CreateGroup("Games"));
  EXPECT_FALSE(link.CreateGroup("Games", "GAMES.GRP"));
  EXPECT_FALSE(link.DeleteGroup("Games"));
  EXPECT_FALSE(link.ShowGroup("Games", 1));
  EXPECT_FALSE(link.AddItem("EDIT.EXE", "Editor", "", 0, ""));
  EXPECT_FALSE(link.DeleteItem("Editor"));
  EXPECT_TRUE(link.Request("GROUPS").IsEmpty());
  CStringArray a;
  a.Add("kept");
  EXPECT_FALSE(link.GetGroupNames(a));
  EXPECT_FALSE(link.GetGroupItems("Games", a));
  // Failed reads leave the caller's array as it was.
  EXPECT_EQ(Lines(a), std::vector<std::string>{"kept"});
  EXPECT_EQ(ddeml::instanceCount(), 0u);
}

TEST(CProgmanLink, FailsWithoutABus) {
  // Comes before the link is used, so that its calls already find no bus.
  testsupport::useNoBus();
  CProgmanLink link;
  EXPECT_FALSE(link.CreateGroup("Games"));
  EXPECT_FALSE(link.AddItem("EDIT.EXE"));
  EXPECT_TRUE(link.Request("GROUPS").IsEmpty());
  EXPECT_EQ(ddeml::instanceCount(), 0u);
}

// The transaction's time-out is one second; a loose upper bound shows it is not waited longer.
TEST(CProgmanLink, GivesUpOnASilentProgramManager) {
  // With true the server takes what it is sent but does not answer, so each call runs into its
  // time-out.
  testsupport::ScriptedDdeServer silent(QStringLiteral("org.pelmora.Dde.PROGMAN"), true);
  ASSERT_TRUE(silent.serving());
  CProgmanLink link;
  auto start = std::chrono::steady_clock::now();
  // TRUE although no answer came: the result tells that the command was sent, not that it was
  // carried out.
  EXPECT_TRUE(link.CreateGroup("Games"));
  auto executeTook = std::chrono::steady_clock::now() - start;
  start = std::chrono::steady_clock::now();
  EXPECT_TRUE(link.Request("GROUPS").IsEmpty());
  auto requestTook = std::chrono::steady_clock::now() - start;
  // The lower bound shows that the call did wait for an answer instead of returning at once; 900
  // leaves a little room below the full second.
  EXPECT_GE(executeTook, std::chrono::milliseconds(900));
  EXPECT_LT(executeTook, std::chrono::seconds(3));
  EXPECT_GE(requestTook, std::chrono::milliseconds(900));
  EXPECT_LT(requestTook, std::chrono::seconds(3));
  ASSERT_EQ(silent.executes().size(), 1u);
  // 20 characters and the terminating NUL, which is sent as part of the data.
  EXPECT_EQ(silent.executes()[0], QByteArray("[CreateGroup(Games)]", 21));
  EXPECT_EQ(ddeml::instanceCount(), 0u);
}

// Answers Program Manager might give that the stand-in never does: only the group's line, and
// data without a NUL.
TEST(CProgmanLink, ReadsUnusualAnswers) {
  testsupport::ScriptedDdeServer server(QStringLiteral("org.pelmora.Dde.PROGMAN"), false);
  ASSERT_TRUE(server.serving());
  // The length 17 counts the NUL after the 16 characters; the next answer is built without a
  // length and so carries none.
  server.answer("Bare", QByteArray("\"Bare\",B.GRP,0\r\n", 17));
  server.answer("NoEnd", QByteArray("\"NoEnd\",N.GRP,0"));
  server.answer("GROUPS", QByteArray("A\r\n\r\nB\r\nC"));  // no NUL, last line unended
  server.answer("Nul", QByteArray("ab\0cd", 5));
  CProgmanLink link;
  CStringArray a;
  EXPECT_TRUE(link.GetGroupItems("Bare", a));
  EXPECT_TRUE(link.GetGroupItems("NoEnd", a));
  // The group's own line is not an item, so an answer with that line alone succeeds and adds
  // nothing, whether or not the line is ended.
  EXPECT_EQ(a.GetSize(), 0);
  EXPECT_FALSE(link.GetGroupItems("Unknown", a));
  EXPECT_TRUE(link.GetGroupNames(a));
  // The empty line is kept as an empty name, while "C" is dropped because no line end follows it.
  EXPECT_EQ(Lines(a), (std::vector<std::string>{"A", "", "B"}));
  // The text ends at the first NUL, although five bytes were sent.
  EXPECT_EQ(link.Request("Nul"), "ab");
  EXPECT_EQ(ddeml::instanceCount(), 0u);
}

TEST(CProgmanLink, SplitsLines) {
  // Only "\r\n" ends a line, and text after the last one is dropped. A lone "\r" or "\n" stays in
  // its line, so "A\r\r\nB\r\n" gives "A\r" and "B".
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"A", {}},
      {"A\r\n", {"A"}},
      {"A\r\nB", {"A"}},
      {"A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"\r\n", {""}},
      {"A\nB\rC\r\n", {"A\nB\rC"}},
      {"A\r\r\nB\r\n", {"A\r", "B"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.text), c.lines) << c.text;
}

TEST(CProgmanLink, ParsesItemLines) {
  // The title and the command each end at the first quote followed by a comma, and one opening
  // quote is removed if present. A title holding that pair therefore shifts the later fields: "Say
  // " takes hi as command and D as icon. The index is the third field after the icon and needs a
  // comma behind it, so a final 7 gives 0. It is read past blanks up to the first non-digit and
  // kept in 16 bits, so 65535 gives -1.
  const struct {
    const char* line;
    const char* title;
    const char* command;
    const char* dir;
    const char* icon;
    SHORT index;
  } cases[] = {
      {"\"Editor\",\"EDIT.EXE NOTES.TXT\",C:\\WORK,C:\\TOOLS\\EDIT.EXE,16,10,2,0,0", "Editor",
       "EDIT.EXE NOTES.TXT", "C:\\WORK", "C:\\TOOLS\\EDIT.EXE", 2},
      {"\"Editor\",\"EDIT.EXE\",C:\\WORK,C:\\E.EXE,16,10,7", "Editor", "EDIT.EXE", "C:\\WORK", "C:\\E.EXE",
       0},
      {"\"Say \",hi\",\"X.EXE\",D,I,1,2,3,0,0", "Say ", "hi", "\"X.EXE\"", "D", 2},
      {"Editor\",\"EDIT.EXE\",D,I,1,2,3,", "Editor", "EDIT.EXE", "D", "I", 3},
      {"\"\"Q\",\"C\",D,I,1,2,3,", "\"Q", "C", "D", "I", 3},
      {"C:\\WORK,C:\\E.EXE,1,2,5,", "", "", "C:\\WORK", "C:\\E.EXE", 5},
      {"\"T\",\"C\",D,I,1,2, \t-12x,0", "T", "C", "D", "I", -12},
      {"\"T\",\"C\",D,I,1,2,+7,", "T", "C", "D", "I", 7},
      {"\"T\",\"C\",D,I,1,2,65535,", "T", "C", "D", "I", -1},
      {"\"T\",\"C\",D,I,1,2,99999999999999999999,", "T", "C", "D", "I", -1},  // wraps as 16-bit
      {"\"T\",\"C\"", "T", "", "", "", 0},
      {"x", "", "", "", "", 0},
  };
  for (const auto& c : cases) {
    // Filled beforehand, so a field that the line lacks must be emptied by the call and not merely
    // left alone.
    CString title = "old", command = "old", dir = "old", icon = "old";
    SHORT index = 99;
    ASSERT_TRUE(CProgmanLink::ParseItemLine(c.line, title, command, dir, icon, index)) << c.line;
    EXPECT_EQ(title, c.title) << c.line;
    EXPECT_EQ(command, c.command) << c.line;
    EXPECT_EQ(dir, c.dir) << c.line;
    EXPECT_EQ(icon, c.icon) << c.line;
    EXPECT_EQ(index, c.index) << c.line;
  }
  CString title = "old", command = "old", dir = "old", icon = "old";
  SHORT index = 99;
  // An empty or null line is the one kind refused here, and the outputs then keep their old
  // values; even "x" is accepted, with every field empty.
  EXPECT_FALSE(CProgmanLink::ParseItemLine("", title, command, dir, icon, index));
  EXPECT_FALSE(CProgmanLink::ParseItemLine(nullptr, title, command, dir, icon, index));
  EXPECT_EQ(title, "old");
  EXPECT_EQ(index, 99);
}

// Names travel as UTF-8 of their ANSI text: an outside client names the group in UTF-8 and gets
// the ANSI bytes the group was made with.
TEST(CProgmanLink, NamesTravelAsUtf8) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  CProgmanLink link;
  ASSERT_TRUE(link.CreateGroup("Caf\xE9"));
  CStringArray items;
  // 0xC9 is the capital of 0xE9 in the ANSI code page, so the match has to fold case beyond ASCII.
  EXPECT_TRUE(link.GetGroupItems("CAF\xC9", items)) << "found case-insensitively, accent included";
  // C3 A9 is the UTF-8 form of the same letter, sent by a client that does not go through the
  // link.
  const std::string answer =
      testsupport::runCommand(
          "gdbus call --session --dest org.pelmora.Dde.PROGMAN --object-path /org/pelmora/Dde "
          "--method org.pelmora.Dde.Request PROGMAN 'Caf\xC3\xA9' 1")
          .output;
  // The tool prints a byte outside ASCII in octal: 351 is 3*64 + 5*8 + 1 = 233, or 0xE9, the
  // single byte the group was made with.
  EXPECT_NE(answer.find("Caf\\351"), std::string::npos) << answer;
}
