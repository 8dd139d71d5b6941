// The DDE open command's parser on arbitrary bytes: it answers a path only for the command's
// own form, and that path, put back into the form, parses to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "afx/shellopen_p.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string command(reinterpret_cast<const char*>(data), size);
  std::optional<std::string> path = afx::parseOpenCommand(command);
  if (!path) return 0;
  if (path->empty() || path->find('"') != std::string::npos) __builtin_trap();
  if (path->size() > command.size()) __builtin_trap();
  std::optional<std::string> again = afx::parseOpenCommand("[open(\"" + *path + "\")]");
  if (!again || *again != *path) __builtin_trap();
  return 0;
}
