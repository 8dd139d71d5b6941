// The stand-in's command parser.
#include "peers/progman/commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Commands written back as Name|arg|arg;Name|arg..., or "refused".
std::string Show(std::string_view text) {
  // One malformed command refuses the whole text: there is no partial list of those before it.
  auto commands = peer::parseCommands(text);
  if (!commands) return "refused";
  std::string out;
  for (const auto& c : *commands) {
    if (!out.empty()) out += ";";
    out += c.name;
    // The bar precedes each argument, so "CreateGroup|" is one empty argument and "Reload" none at
    // all.
    for (const auto& a : c.args) out += "|" + a;
  }
  return out;
}

}  // namespace

TEST(ProgmanCommands, ParsesCommandRuns) {
  // Quotes are taken off only when they enclose the whole argument: "Games"x keeps them. Commas
  // inside quotes and paired brackets, as in Notes (work), do not end an argument. An empty field
  // still counts as one, even after the last comma.
  const struct {
    // A std::string can hold the NUL in the second row: 20 characters of command, the NUL and
    // "junk" make its length of 25, and parsing stops at the NUL.
    std::string text;
    std::string parsed;
  } cases[] = {
      {"[CreateGroup(Games)]", "CreateGroup|Games"},
      {std::string("[CreateGroup(Games)]\0junk", 25), "CreateGroup|Games"},
      {"[CreateGroup(Games,GAMES.GRP)][ShowGroup(Games,1)]", "CreateGroup|Games|GAMES.GRP;ShowGroup|Games|1"},
      {" [ AddItem ( EDIT.EXE , Editor ) ] \r\n[DeleteItem(Editor)]",
       "AddItem|EDIT.EXE|Editor;DeleteItem|Editor"},
      {"[AddItem(EDIT.EXE,Editor,,0,30000,30000,)]", "AddItem|EDIT.EXE|Editor||0|30000|30000|"},
      {"[AddItem(\"C:\\A B\\X.EXE /p\",\"Tools, (misc)\")]", "AddItem|C:\\A B\\X.EXE /p|Tools, (misc)"},
      {"[AddItem(NOTES.EXE,Notes (work))]", "AddItem|NOTES.EXE|Notes (work)"},
      {"[CreateGroup(Tools, Misc)]", "CreateGroup|Tools|Misc"},
      {"[CreateGroup()]", "CreateGroup|"},
      {"[Reload]", "Reload"},
      {"[AddItem(a\"b)]", "AddItem|a\"b"},
      {"", "refused"},
      {"   ", "refused"},
      {"CreateGroup(Games)", "refused"},
      {"[CreateGroup(Games)", "refused"},
      {"[CreateGroup(Games]", "refused"},
      {"[CreateGroup(\"Games)]", "refused"},
      {"[CreateGroup(\"Games\"x)]", "CreateGroup|\"Games\"x"},
      {"[AddItem(\"C:\\A,B\\X.EXE\" /p, Name)]", "AddItem|\"C:\\A,B\\X.EXE\" /p|Name"},
      {"[(Games)]", "refused"},
      {"[CreateGroup(Games)] trailing", "refused"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(c.text), c.parsed) << c.text;
}
