// Parsing of the stand-in's execute strings.
#include "peers/progman/commands.h"

namespace peer {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<std::vector<Command>> run() {
    std::vector<Command> commands;
    skipBlanks();
    while (!atEnd()) {
      std::optional<Command> command = parseCommand();
      if (!command) return std::nullopt;
      commands.push_back(std::move(*command));
      skipBlanks();
    }
    if (commands.empty()) return std::nullopt;
    return commands;
  }

 private:
  static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  }

  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  void skipBlanks() {
    while (!atEnd() && isBlank(text_[pos_])) ++pos_;
  }
  bool accept(char c) {
    if (atEnd() || peek() != c) return false;
    ++pos_;
    return true;
  }

  std::optional<Command> parseCommand() {
    if (!accept('[')) return std::nullopt;
    skipBlanks();
    Command command;
    while (!atEnd() && isNameChar(peek())) command.name.push_back(text_[pos_++]);
    if (command.name.empty()) return std::nullopt;
    skipBlanks();
    if (accept('(')) {
      if (!parseArgs(command.args)) return std::nullopt;
      skipBlanks();
    }
    if (!accept(']')) return std::nullopt;
    return command;
  }

  // True when the ")" at pos_ closes the command: only blanks lie between it and a "]".
  bool closesCommand() const {
    std::size_t p = pos_ + 1;
    while (p < text_.size() && isBlank(text_[p])) ++p;
    return p < text_.size() && text_[p] == ']';
  }

  // An unquoted argument runs to the next comma or to the ")" that closes the command.
  std::string unquotedText() {
    std::string text;
    while (!atEnd() && peek() != ',' && !(peek() == ')' && closesCommand())) text.push_back(text_[pos_++]);
    return text;
  }

  bool parseArgs(std::vector<std::string>& args) {
    for (;;) {
      skipBlanks();
      std::string arg;
      if (accept('"')) {
        while (!atEnd() && peek() != '"') arg.push_back(text_[pos_++]);
        if (!accept('"')) return false;
        // Text after the closing quote makes the quotes part of a longer argument, as in
        // "C:\PROGRAM FILES\X.EXE" /P.
        std::string more = unquotedText();
        if (more.find_first_not_of(" \t\r\n") != std::string::npos) arg = '"' + arg + '"' + more;
      } else {
        arg = unquotedText();
      }
      while (!arg.empty() && isBlank(arg.back())) arg.pop_back();
      args.push_back(std::move(arg));
      if (accept(',')) continue;
      return accept(')');
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<Command>> parseCommands(std::string_view text) {
  std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  return Parser(text).run();
}

}  // namespace peer
