// The stand-in's commands and requests on its groups.
#include "peers/progman/ProgramManager.h"

#include <charconv>

namespace peer {
namespace {

// A whole argument as a decimal number; an empty argument gives the default.
bool toNumber(const std::string& arg, int fallback, int& value) {
  if (arg.empty()) {
    value = fallback;
    return true;
  }
  // std::from_chars takes a minus sign but no plus sign, so a leading "+" is stepped over first.
  const char* begin = arg.data();
  if (*begin == '+') ++begin;
  auto [end, ec] = std::from_chars(begin, arg.data() + arg.size(), value);
  // The whole argument must be used up: "12" passes, while "12a" stops at the "a" and fails, as
  // does a number too large for an int.
  return ec == std::errc() && end == arg.data() + arg.size();
}

// Dots, blanks, colons and slashes are left out, so a base built from these characters can't carry
// a path or a second extension.
bool isFileNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '$' || c == '~' || c == '!' || c == '#' || c == '&';
}

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; }

// Up to eight file-name characters of the text, upper-cased.
std::string fileBase(const std::string& text) {
  // Characters that don't qualify are skipped without counting towards the eight: "My Games!"
  // gives "MYGAMES!". The result is empty when nothing qualifies, which callers must handle.
  std::string base;
  for (char c : text) {
    if (base.size() == 8) break;
    if (isFileNameChar(c)) base.push_back(asciiUpper(c));
  }
  return base;
}

// The title of an item made without one: the program's file name without its extension.
std::string titleFromCommand(const std::string& command) {
  std::string program;
  if (!command.empty() && command.front() == '"') {
    // Without a closing quote, find gives npos, and the count is still large enough for substr to
    // take all the rest.
    program = command.substr(1, command.find('"', 1) - 1);
  } else {
    program = command.substr(0, command.find(' '));
  }
  std::size_t slash = program.find_last_of("\\/:");
  if (slash != std::string::npos) program = program.substr(slash + 1);
  // The path was cut first, so a dot in a directory name can't be mistaken for the extension:
  // C:\A.B\SOL.EXE gives SOL. A name whose only dot comes first is kept whole.
  std::size_t dot = program.rfind('.');
  if (dot != std::string::npos && dot > 0) program = program.substr(0, dot);
  // A command that ends in a separator leaves no program name, so the whole command becomes the
  // title.
  return program.empty() ? command : program;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

ProgramManager::ProgramManager(const GroupFiles* files) : files_(files) {}

void ProgramManager::load() {
  if (!files_) return;
  groups_ = files_->load();
  // Active groups are held as indexes into the list just replaced, so both the shared one and
  // those of the callers are dropped.
  active_ = -1;
  callers_.clear();
  if (changed_) changed_(groups_);
}

const Group* ProgramManager::activeGroup(const std::string& caller) const {
  const int index = activeIndex(caller);
  // The pointer goes into groups_ and lasts only until that list is changed.
  return index >= 0 ? &groups_[index] : nullptr;
}

int ProgramManager::activeIndex(const std::string& caller) const {
  auto it = callers_.find(caller);
  // A remembered caller whose group was deleted gets -1 here; it doesn't fall back to the shared
  // active group.
  return it != callers_.end() ? it->second.group : active_;
}

void ProgramManager::setActive(const std::string& caller, int index) {
  active_ = index;
  if (caller.empty()) return;
  auto [it, added] = callers_.try_emplace(caller);
  // heard_ is a counter used as a clock: a higher value means heard from more recently.
  it->second = Caller{index, ++heard_};
  // Only a new entry can push the map over its limit. That entry holds the highest count, so the
  // search below never forgets the caller just added.
  if (!added || callers_.size() <= kCallersKept) return;
  auto oldest = callers_.begin();
  for (auto c = callers_.begin(); c != callers_.end(); ++c) {
    if (c->second.lastHeard < oldest->second.lastHeard) oldest = c;
  }
  callers_.erase(oldest);
}

void ProgramManager::groupRemoved(int index) {
  // Indexes above the removed one move down by one. With group 2 removed, 2 becomes -1, 3 becomes
  // 2, and 1 and -1 stay as they are.
  auto adjust = [index](int& active) {
    if (active == index)
      active = -1;
    else if (active > index)
      --active;
  };
  adjust(active_);
  for (auto& [name, caller] : callers_) adjust(caller.group);
}

bool ProgramManager::execute(std::string_view text, const std::string& caller) {
  // The whole string is parsed before anything runs, so a malformed command at the end keeps the
  // earlier ones from being carried out too.
  std::optional<std::vector<Command>> commands = parseCommands(text);
  if (!commands) return false;
  // This only refreshes a caller already remembered; an entry is first made in setActive.
  if (auto known = callers_.find(caller); known != callers_.end()) known->second.lastHeard = ++heard_;
  bool done = true;
  for (const Command& command : *commands) {
    if (!(done = run(command, caller))) break;
  }
  // The commands before a failing one stay done, so the hook hears of them too.
  if (changed_) changed_(groups_);
  return done;
}

bool ProgramManager::run(const Command& command, const std::string& caller) {
  // A line break inside a name or field would break the line-by-line answers.
  for (const std::string& arg : command.args) {
    if (arg.find_first_of("\r\n") != std::string::npos) return false;
  }
  const std::string& name = command.name;
  if (sameName(name, "CreateGroup")) return createGroup(command.args, caller);
  if (sameName(name, "DeleteGroup")) return deleteGroup(command.args);
  if (sameName(name, "ShowGroup")) return showGroup(command.args, caller);
  if (sameName(name, "AddItem")) return addItem(command.args, caller);
  if (sameName(name, "DeleteItem")) return deleteItem(command.args, caller);
  return false;
}

int ProgramManager::findGroup(const std::string& name) const {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (sameName(groups_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

bool ProgramManager::fileNameTaken(const std::string& fileName) const {
  for (const Group& group : groups_) {
    if (sameName(group.fileName, fileName)) return true;
  }
  return files_ && files_->exists(fileName);
}

// A group file is always a new .GRP file directly in the Windows directory: a requested file
// contributes only its base name, so a command can neither reach outside that directory nor
// overwrite a file that is not a group of its own.
std::string ProgramManager::chooseFileName(const std::string& name, const std::string& requested) const {
  // Without a separator, npos + 1 wraps to 0 and the whole string is kept.
  std::string base = requested.substr(requested.find_last_of("\\/:") + 1);
  base = fileBase(base.substr(0, base.rfind('.')));
  if (base.empty()) base = fileBase(name);
  if (base.empty()) base = "GROUP";
  if (!fileNameTaken(base + ".GRP")) return base + ".GRP";
  for (int n = 1;; ++n) {
    const std::string suffix = std::to_string(n);
    // The base is shortened so that base and number fit in eight characters: SOLITAIR becomes
    // SOLITAI1.GRP, and at 10 SOLITA10.GRP.
    const std::string candidate =
        base.substr(0, 8 - std::min<std::size_t>(8, suffix.size())) + suffix + ".GRP";
    if (!fileNameTaken(candidate)) return candidate;
  }
}

// Each change below is made in memory, stored, and taken back when it could not be stored, so
// the groups in memory are always the groups on disk.
bool ProgramManager::createGroup(const Args& args, const std::string& caller) {
  if (args.empty() || args.size() > 2 || args[0].empty()) return false;
  int found = findGroup(args[0]);
  // Creating a group that exists succeeds and just makes it active; the requested file name is
  // ignored. This comes before the limit check, so it works with a full list too.
  if (found >= 0) {
    setActive(caller, found);
    return true;
  }
  if (groups_.size() >= GroupFiles::kMaxGroups) return false;
  Group group;
  group.name = args[0];
  group.fileName = chooseFileName(args[0], args.size() > 1 ? args[1] : std::string());
  groups_.push_back(std::move(group));
  // The group file first: an index that lists a file not written would lose the group.
  const bool fileSaved = saveGroup(groups_.back());
  if (!fileSaved || !saveIndex()) {
    // The index doesn't list the new group, so its file is removed again along with the entry in
    // memory.
    if (fileSaved && files_) files_->removeGroup(groups_.back());
    groups_.pop_back();
    return false;
  }
  setActive(caller, static_cast<int>(groups_.size()) - 1);
  return true;
}

bool ProgramManager::deleteGroup(const Args& args) {
  if (args.size() != 1) return false;
  int found = findGroup(args[0]);
  if (found < 0) return false;
  Group removed = std::move(groups_[found]);
  // The group has to leave the list before saveIndex, which writes groups_ as it stands.
  groups_.erase(groups_.begin() + found);
  if (!saveIndex()) {
    // Putting it back at its old position keeps every stored active index right; they are adjusted
    // only after the index is saved.
    groups_.insert(groups_.begin() + found, std::move(removed));
    return false;
  }
  // Once the index no longer lists it the group is gone; a file left behind is never read.
  if (files_) files_->removeGroup(removed);
  groupRemoved(found);
  return true;
}

bool ProgramManager::showGroup(const Args& args, const std::string& caller) {
  int showCmd = 0;
  if (args.size() != 2 || args[1].empty() || !toNumber(args[1], 0, showCmd)) return false;
  int found = findGroup(args[0]);
  if (found < 0) return false;
  setActive(caller, found);
  return true;
}

bool ProgramManager::addItem(const Args& args, const std::string& caller) {
  const int active = activeIndex(caller);
  // Five arguments would give an x without a y, so that count is refused.
  if (active < 0 || args.empty() || args.size() > 7 || args.size() == 5 || args[0].empty()) return false;
  Group& group = groups_[active];
  if (group.items.size() >= GroupFiles::kMaxItems) return false;
  const int position = static_cast<int>(group.items.size());
  Item item;
  item.command = args[0];
  item.title = args.size() > 1 && !args[1].empty() ? args[1] : titleFromCommand(args[0]);
  if (args.size() > 2) item.iconPath = args[2];
  if (args.size() > 6) item.directory = args[6];
  const std::string none;
  if (!toNumber(args.size() > 3 ? args[3] : none, 0, item.iconIndex) ||
      !toNumber(args.size() > 4 ? args[4] : none, 8 + (position % 4) * 80, item.x) ||
      !toNumber(args.size() > 5 ? args[5] : none, 8 + (position / 4) * 64, item.y)) {
    return false;
  }
  // The item is added only after all its numbers have parsed, so a bad argument leaves the group
  // untouched.
  group.items.push_back(std::move(item));
  if (saveGroup(group)) return true;
  group.items.pop_back();
  return false;
}

bool ProgramManager::deleteItem(const Args& args, const std::string& caller) {
  const int active = activeIndex(caller);
  if (active < 0 || args.size() != 1) return false;
  Group& group = groups_[active];
  for (auto it = group.items.begin(); it != group.items.end(); ++it) {
    if (sameName(it->title, args[0])) {
      Item removed = std::move(*it);
      // erase returns the place of the following item, and inserting there restores the old order.
      // The loop must not go on after this, since its iterator is no longer valid; both paths
      // return.
      const auto position = group.items.erase(it);
      if (saveGroup(group)) return true;
      group.items.insert(position, std::move(removed));
      return false;
    }
  }
  return false;
}

std::string ProgramManager::groupAnswer(const Group& group) const {
  const std::string path = files_ ? files_->dosPath(group.fileName) : group.fileName;
  // The first line describes the group and ends with its item count; one line for each item
  // follows.
  std::string text = quoted(group.name) + "," + path + "," + std::to_string(group.items.size()) + "\r\n";
  for (const Item& item : group.items) {
    text += quoted(item.title) + "," + quoted(item.command) + "," + item.directory + "," + item.iconPath +
            "," + std::to_string(item.x) + "," + std::to_string(item.y) + "," +
            std::to_string(item.iconIndex) + "," + std::to_string(item.hotKey) + "," +
            (item.minimized ? "1" : "0") + "\r\n";
  }
  return text;
}

std::optional<std::string> ProgramManager::request(std::string_view item) const {
  const std::string name(item);
  // This is tested before the group names, so a group called GROUPS can't be asked for by name.
  // With no groups the answer is an empty string, not nullopt.
  if (sameName(name, "GROUPS")) {
    std::string text;
    for (const Group& group : groups_) text += group.name + "\r\n";
    return text;
  }
  int found = findGroup(name);
  if (found < 0) return std::nullopt;
  return groupAnswer(groups_[found]);
}

// Without files there is nothing to write and saving counts as done, so the callers' undo steps
// never run.
bool ProgramManager::saveGroup(const Group& group) const { return !files_ || files_->saveGroup(group); }

bool ProgramManager::saveIndex() const { return !files_ || files_->saveIndex(groups_); }

}  // namespace peer
