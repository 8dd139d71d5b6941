// ProgramManager: the stand-in's groups and the five commands and two requests it answers.
#pragma once

#include <functional>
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
  // Carries out the commands of an execute string in order. False when the text is not a run
  // of commands or a command fails (also when its change could not be written); the commands
  // before the failing one stay done.
  bool execute(std::string_view text);
  // The answer to a request item: "GROUPS" or a group's name. Nothing for an unknown item.
  std::optional<std::string> request(std::string_view item) const;

  const std::vector<Group>& groups() const { return groups_; }
  // Called with the groups after they are read and after every execute string, once its
  // commands are stored (the host menu mirror keeps in step through it).
  void setChangeHook(std::function<void(const std::vector<Group>&)> hook) { changed_ = std::move(hook); }
  // The group AddItem and DeleteItem work on, or nullptr.
  const Group* activeGroup() const;

 private:
  bool run(const Command& command);
  bool createGroup(const std::vector<std::string>& args);
  bool deleteGroup(const std::vector<std::string>& args);
  bool showGroup(const std::vector<std::string>& args);
  bool addItem(const std::vector<std::string>& args);
  bool deleteItem(const std::vector<std::string>& args);

  int findGroup(const std::string& name) const;
  std::string chooseFileName(const std::string& name, const std::string& requested) const;
  bool fileNameTaken(const std::string& fileName) const;
  std::string groupAnswer(const Group& group) const;
  // False when the change could not be written.
  bool saveGroup(const Group& group) const;
  bool saveIndex() const;

  const GroupFiles* files_;
  std::vector<Group> groups_;
  int active_ = -1;
  std::function<void(const std::vector<Group>&)> changed_;
};

}  // namespace peer
