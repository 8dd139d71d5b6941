// Fuzzes the Program Manager stand-in's command parser and what the commands do to its groups
// (in memory), checking that every answer stays a run of "\r\n"-ended lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "peers/progman/ProgramManager.h"
#include "peers/progman/commands.h"

namespace {

void checkLines(const std::string& answer) {
  if (!answer.empty() && answer.size() < 2) __builtin_trap();
  if (!answer.empty() && answer.compare(answer.size() - 2, 2, "\r\n") != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto commands = peer::parseCommands(text)) {
    if (commands->empty()) __builtin_trap();
  }
  // The input split at NULs makes a run of executes on one Program Manager.
  peer::ProgramManager manager;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\0', start);
    if (end == std::string_view::npos) end = text.size();
    manager.execute(text.substr(start, end - start));
    start = end + 1;
  }
  const std::string groups = manager.request("GROUPS").value();
  checkLines(groups);
  std::size_t lines = 0;
  for (std::size_t p = 0; (p = groups.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
  if (lines != manager.groups().size()) __builtin_trap();
  for (const peer::Group& group : manager.groups()) {
    const std::string answer = manager.request(group.name).value();
    checkLines(answer);
    std::size_t itemLines = 0;
    for (std::size_t p = 0; (p = answer.find("\r\n", p)) != std::string::npos; p += 2) ++itemLines;
    if (itemLines != group.items.size() + 1) __builtin_trap();
  }
  return 0;
}
