// The Program Manager stand-in's command language: an execute string holds one or more commands
// such as [CreateGroup(Games)][AddItem(SOL.EXE,Solitaire)].
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace peer {

struct Command {
  std::string name;
  std::vector<std::string> args;
};

// Splits an execute string into commands. Each command is "[Name(arg,arg,...)]" or "[Name]";
// blanks may stand between the parts. An argument runs to the next comma or to the ")" that
// closes the command, blanks around it left out. An argument that begins with a double quote
// holds commas and parentheses up to the closing quote as plain text; the quotes go when
// nothing else follows them. The text ends at its first NUL. Nothing when the text is not a run
// of such commands.
std::optional<std::vector<Command>> parseCommands(std::string_view text);

}  // namespace peer
