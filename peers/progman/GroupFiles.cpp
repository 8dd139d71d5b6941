// Group files and the PROGMAN.INI list of them.
#include "peers/progman/GroupFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "host/files.h"

namespace fs = std::filesystem;

namespace peer {
namespace {

// Turns groups into text and back, and keeps the numbered list that gives their order. Loading
// reads the index first, sorts its entries by number, then parses each named file through the same
// line splitter and unescaping that undo what formatting wrote. Saving a group and saving the
// index are separate writes, and neither does the other's work: a group file that the index does
// not name is not loaded. No groups are held between calls; the object keeps just the two
// spellings of the directory.
const char kIndexFile[] = "PROGMAN.INI";

// Group files and PROGMAN.INI are small; a FIFO, a device or a file beyond the bound reads as
// missing, so start-up neither waits nor grows without end.
std::string readText(const fs::path& path) {
  return host::readRegularFile(path.string(), GroupFiles::kFileLimit).value_or(std::string());
}

// Replaces the file whole (host::replaceFile): the target is the old or the new text, and a
// true result means the new text is on the disk. A text the reader would not take is not
// written.
bool writeText(const fs::path& path, const std::string& text) {
  if (text.size() > GroupFiles::kFileLimit) return false;
  return host::replaceFile(path.string(), text);
}

// Accepts both CR LF and bare LF endings. A last line without an ending still counts, and a final
// ending adds no empty line after it, so empty text gives an empty list.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

// Values may hold any byte; the three that would break a line are written %25, %0D and %0A.
std::string escape(const std::string& value) {
  std::string out;
  for (char c : value) {
    // The percent sign has to be escaped too, or a value that really contains the text %0D would
    // come back as a carriage return. For example, 50% is stored as 50%25.
    if (c == '%')
      out += "%25";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else
      out.push_back(c);
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string unescape(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A percent sign without two hex digits after it is kept as it stands, so hand-edited text
    // such as 100% survives. %0D gives 0 * 16 + 13 = 13, the carriage return; the index then skips
    // the two digits.
    if (value[i] == '%' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 &&
        hexDigit(value[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2])));
      i += 2;
    } else {
      out.push_back(value[i]);
    }
  }
  return out;
}

int toInt(const std::string& value) {
  int n = 0;
  // Parsing stops at the first character that is not a digit, so 12abc gives 12. Text without a
  // leading number, or a number too large for int, leaves n at 0; no error is reported.
  std::from_chars(value.data(), value.data() + value.size(), n);
  return n;
}

void setItemField(Item& item, const std::string& key, const std::string& value) {
  if (key == "Title")
    item.title = value;
  else if (key == "Command")
    item.command = value;
  else if (key == "Directory")
    item.directory = value;
  else if (key == "IconPath")
    item.iconPath = value;
  else if (key == "X")
    item.x = toInt(value);
  else if (key == "Y")
    item.y = toInt(value);
  else if (key == "IconIndex")
    item.iconIndex = toInt(value);
  else if (key == "HotKey")
    item.hotKey = toInt(value);
  else if (key == "Minimized")
    item.minimized = toInt(value) != 0;
}

bool isSection(const std::string& line, const char* name) {
  // The size test turns away an empty pair of brackets. The name between them is compared without
  // case, so [groups] matches Groups, but a blank after the closing bracket makes the line no
  // match.
  return line.size() > 2 && line.front() == '[' && line.back() == ']' &&
         sameName(line.substr(1, line.size() - 2), name);
}

}  // namespace

GroupFiles::GroupFiles(fs::path hostDir, std::string dosDir)
    : hostDir_(std::move(hostDir)), dosDir_(std::move(dosDir)) {}

std::string GroupFiles::formatGroup(const Group& group) {
  std::string text = "[Group]\r\nName=" + escape(group.name) + "\r\n";
  for (const Item& item : group.items) {
    text += "[Item]\r\n";
    text += "Title=" + escape(item.title) + "\r\n";
    text += "Command=" + escape(item.command) + "\r\n";
    text += "Directory=" + escape(item.directory) + "\r\n";
    text += "IconPath=" + escape(item.iconPath) + "\r\n";
    text += "X=" + std::to_string(item.x) + "\r\n";
    text += "Y=" + std::to_string(item.y) + "\r\n";
    text += "IconIndex=" + std::to_string(item.iconIndex) + "\r\n";
    text += "HotKey=" + std::to_string(item.hotKey) + "\r\n";
    text += "Minimized=" + std::string(item.minimized ? "1" : "0") + "\r\n";
  }
  return text;
}

bool GroupFiles::parseGroup(const std::string& text, Group& group) {
  std::vector<std::string> lines = splitLines(text);
  // The first line must be exactly [Group]. This also turns away the empty text that readText
  // returns for a missing file.
  if (lines.empty() || lines.front() != "[Group]") return false;
  Group parsed;
  Item* item = nullptr;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == "[Item]") {
      if (parsed.items.size() == kMaxItems) break;  // the format holds no more
      // The pointer is taken anew at each [Item] because growing the vector may move the earlier
      // items. Once it is set, later lines go to the item, so a Name line counts for the group
      // just before the first item.
      item = &parsed.items.emplace_back();
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const std::string value = unescape(line.substr(eq + 1));
    if (item)
      setItemField(*item, key, value);
    else if (key == "Name")
      parsed.name = value;
  }
  if (parsed.name.empty()) return false;
  // The text does not hold the file name, so the caller's is carried over. The group is replaced
  // only here, after all checks, and a false result leaves it untouched.
  parsed.fileName = group.fileName;
  group = std::move(parsed);
  return true;
}

std::vector<Group> GroupFiles::load() const {
  // Keyed by the number after Group, so the order of the lines does not matter and gaps are
  // harmless: Group10 comes after Group2. When a number appears twice, the later line wins.
  std::map<int, std::string> listed;
  bool inGroups = false;
  for (const std::string& line : splitLines(readText(hostDir_ / kIndexFile))) {
    if (!line.empty() && line.front() == '[') {
      inGroups = isSection(line, "Groups");
      continue;
    }
    std::size_t eq = line.find('=');
    if (!inGroups || eq == std::string::npos || line.compare(0, 5, "Group") != 0) continue;
    // The prefix test guarantees that the equals sign is at position 5 or later, so the length
    // cannot wrap around. Group3=MAIN.GRP gives 3; a missing or unreadable number gives 0 and the
    // line is ignored, as is a file name with a slash or backslash.
    int n = toInt(line.substr(5, eq - 5));
    std::string file = line.substr(eq + 1);
    if (n > 0 && !file.empty() && file.find_first_of("/\\") == std::string::npos) listed[n] = file;
  }
  std::vector<Group> groups;
  for (const auto& entry : listed) {
    const std::string& file = entry.second;  // named, not bound: lambdas take it on every compiler
    if (groups.size() == kMaxGroups) break;
    // Names that differ just in case count as the same file, and the lowest number keeps it. The
    // comparison runs over groups already loaded, so entries whose file failed to parse do not use
    // up the limit above.
    if (std::any_of(groups.begin(), groups.end(), [&](const Group& g) { return sameName(g.fileName, file); }))
      continue;
    Group group;
    group.fileName = file;
    if (parseGroup(readText(hostDir_ / file), group)) groups.push_back(std::move(group));
  }
  return groups;
}

bool GroupFiles::saveGroup(const Group& group) const {
  std::error_code ec;
  fs::create_directories(hostDir_, ec);
  return writeText(hostDir_ / group.fileName, formatGroup(group));
}

bool GroupFiles::saveIndex(const std::vector<Group>& groups) const {
  // Keeps every other section of the file as it stands.
  std::string text;
  bool inGroups = false;
  for (const std::string& line : splitLines(readText(hostDir_ / kIndexFile))) {
    if (!line.empty() && line.front() == '[') inGroups = isSection(line, "Groups");
    // The header and the lines of the old [Groups] section are left out here and written afresh
    // below, numbered from 1 without gaps. The section therefore ends up last in the file,
    // wherever it stood before.
    if (!inGroups) text += line + "\r\n";
  }
  text += "[Groups]\r\n";
  for (std::size_t i = 0; i < groups.size(); ++i) {
    text += "Group" + std::to_string(i + 1) + "=" + groups[i].fileName + "\r\n";
  }
  std::error_code ec;
  fs::create_directories(hostDir_, ec);
  return writeText(hostDir_ / kIndexFile, text);
}

void GroupFiles::removeGroup(const Group& group) const {
  std::error_code ec;
  // A failed removal is not reported. The index is not touched here; load skips an entry whose
  // file is gone, and saveIndex with the remaining groups drops it.
  fs::remove(hostDir_ / group.fileName, ec);
}

bool GroupFiles::exists(const std::string& fileName) const {
  std::error_code ec;
  // Scans the directory instead of asking for one path, since host file names may differ in case
  // from the name asked for. A directory that cannot be opened gives an empty range, and so false.
  for (const fs::directory_entry& entry : fs::directory_iterator(hostDir_, ec)) {
    if (sameName(entry.path().filename().string(), fileName)) return true;
  }
  return false;
}

std::string GroupFiles::dosPath(const std::string& fileName) const { return dosDir_ + "\\" + fileName; }

}  // namespace peer
