// ProgramManager: the stand-in's groups and the five commands and two requests it answers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "peers/progman/Group.h"
#include "peers/progman/GroupFiles.h"
#include "peers/progman/commands.h"

namespace peer {

class ProgramManager {
 public:
  // With files, the groups are read from them and every change is written back at once;
  // without, they live in memory only.
  explicit ProgramManager(const GroupFiles* files = nullptr);

  void load();
  // Carries out the commands of an execute string in order, for a caller (the bus connection
  // the string came from; empty for one that cannot be told apart). False when the text is not
  // a run of commands or a command fails; the commands before the failing one stay done. A
  // command is done only once its change is stored: one whose change could not be written
  // fails and leaves the groups as they were.
  bool execute(std::string_view text, const std::string& caller = {});
  // The answer to a request item: "GROUPS" or a group's name. Nothing for an unknown item.
  std::optional<std::string> request(std::string_view item) const;

  const std::vector<Group>& groups() const { return groups_; }
  // The group a caller's AddItem and DeleteItem work on, or nullptr: the one that caller last
  // created or showed, else (for a caller that named none) the one anybody last did.
  const Group* activeGroup(const std::string& caller = {}) const;

  // How many callers the server remembers; the one unheard of longest is forgotten first.
  static constexpr std::size_t kCallersKept = 4096;

 private:
  using Args = std::vector<std::string>;

  bool run(const Command& command, const std::string& caller);
  bool createGroup(const Args& args, const std::string& caller);
  bool deleteGroup(const Args& args);
  bool showGroup(const Args& args, const std::string& caller);
  bool addItem(const Args& args, const std::string& caller);
  bool deleteItem(const Args& args, const std::string& caller);

  // The index of a caller's active group, or -1.
  int activeIndex(const std::string& caller) const;
  void setActive(const std::string& caller, int index);
  // Every active group after the group at index was removed.
  void groupRemoved(int index);

  int findGroup(const std::string& name) const;
  std::string chooseFileName(const std::string& name, const std::string& requested) const;
  bool fileNameTaken(const std::string& fileName) const;
  std::string groupAnswer(const Group& group) const;
  // False when the change could not be written.
  bool saveGroup(const Group& group) const;
  bool saveIndex() const;

  struct Caller {
    int group = -1;  // -1 once its group is deleted
    std::uint64_t lastHeard = 0;
  };

  const GroupFiles* files_;
  std::vector<Group> groups_;
  int active_ = -1;  // the group anybody last created or showed
  std::map<std::string, Caller> callers_;
  std::uint64_t heard_ = 0;
};

}  // namespace peer
