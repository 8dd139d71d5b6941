// Fuzzes the Program Manager link's reading of group data: item lines and line splitting.
#include <cstddef>
#include <cstdint>
#include <string>

#include "progman/CProgmanLink.h"

// Feeds the same bytes to the item line parser and the line splitter, trapping when a result holds
// more text than the input could supply.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const CString text(bytes);

  CString title = "t", command = "c", dir = "d", icon = "i";
  SHORT index = 7;
  const BOOL parsed = CProgmanLink::ParseItemLine(text, title, command, dir, icon, index);
  // Counts up to the first NUL, so "\0abc" has length 0 and must be refused.
  const int length = static_cast<int>(std::char_traits<char>::length(bytes.c_str()));
  if (parsed != (length > 0)) __builtin_trap();
  if (parsed && title.GetLength() + command.GetLength() + dir.GetLength() + icon.GetLength() > length) {
    __builtin_trap();
  }

  CStringArray lines;
  CProgmanLink::SplitLines(text, lines);
  int total = 0;
  for (int i = 0; i < lines.GetSize(); ++i) {
    if (lines[i].Find("\r\n") >= 0) __builtin_trap();
    // The 2 is the line's "\r\n": "ab\r\ncd" allows only "ab" (4 of 6); returning "cd" too would
    // make 8.
    total += lines[i].GetLength() + 2;
  }
  if (total > text.GetLength()) __builtin_trap();
  return 0;
}
