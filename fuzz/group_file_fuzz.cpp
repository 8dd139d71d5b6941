// Fuzzes the Program Manager stand-in's group file reader: any text is read or refused without
// a fault, and a group read from it is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "peers/progman/GroupFiles.h"

namespace {

bool sameItem(const peer::Item& a, const peer::Item& b) {
  return a.title == b.title && a.command == b.command && a.directory == b.directory &&
         a.iconPath == b.iconPath && a.x == b.x && a.y == b.y && a.iconIndex == b.iconIndex &&
         a.hotKey == b.hotKey && a.minimized == b.minimized;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  peer::Group group{"", "FUZZ.GRP", {}};
  if (!peer::GroupFiles::parseGroup(text, group)) return 0;
  if (group.name.empty() || group.fileName != "FUZZ.GRP") __builtin_trap();
  peer::Group back{"", "FUZZ.GRP", {}};
  if (!peer::GroupFiles::parseGroup(peer::GroupFiles::formatGroup(group), back)) __builtin_trap();
  if (back.name != group.name || back.items.size() != group.items.size()) __builtin_trap();
  for (std::size_t i = 0; i < group.items.size(); ++i) {
    if (!sameItem(back.items[i], group.items[i])) __builtin_trap();
  }
  return 0;
}
