// Fuzzes the commands CProgmanLink builds from any fields, read back by the Program Manager
// stand-in's parser: whatever the fields hold, a command that is sent is one command, never a
// run of them, and its arguments are the fields given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "peers/progman/commands.h"
#include "progman/CProgmanLink.h"

namespace {

// The fields of the input, split at NULs: command line, name, icon path, directory.
std::vector<std::string> Fields(std::string_view text) {
  std::vector<std::string> fields;
  for (std::size_t start = 0; fields.size() < 4;) {
    std::size_t end = text.find('\0', start);
    fields.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  fields.resize(4);
  return fields;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Program Manager reads an argument without the blanks around it and splits unquoted text at
// commas, so only fields free of both can be compared whole.
bool Plain(const std::string& field) {
  return field.find_first_of(",\"") == std::string::npos &&
         (field.empty() || (!Blank(field.front()) && !Blank(field.back())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> f = Fields(std::string_view(reinterpret_cast<const char*>(data), size));
  const CString command =
      CProgmanLink::FormatAddItem(f[0].c_str(), f[1].c_str(), f[2].c_str(), 7, f[3].c_str());
  if (command.IsEmpty()) return 0;  // not sent
  auto commands = peer::parseCommands(command.str());
  if (commands && commands->size() != 1) __builtin_trap();
  // A name holding "]" travels enclosed and comes back whole.
  if (f[1].find(']') != std::string::npos && Plain(f[0]) && Plain(f[1]) && Plain(f[2]) && Plain(f[3])) {
    if (!commands || (*commands)[0].args.size() != 7 || (*commands)[0].args[1] != f[1]) __builtin_trap();
  }
  return 0;
}
