// GroupFiles: where the stand-in keeps its groups across restarts. Each group is a text file in
// the Windows directory; PROGMAN.INI lists them in order in its [Groups] section.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "peers/progman/Group.h"

namespace peer {

class GroupFiles {
 public:
  // The format's limits: a group holds at most 50 items and there are at most 40 groups, as
  // Program Manager allows; a group file or PROGMAN.INI is read up to 4 MiB, and a write that
  // would pass that is refused, so whatever is written reads back.
  static constexpr std::size_t kMaxItems = 50;
  static constexpr std::size_t kMaxGroups = 40;
  static constexpr std::size_t kFileLimit = 4u << 20;

  // hostDir is the Windows directory on the host, dosDir the same as the programs name it.
  GroupFiles(std::filesystem::path hostDir, std::string dosDir);

  // The groups PROGMAN.INI lists, in its order; a listed file that is missing or not a group
  // file is left out, as are the groups past kMaxGroups, a file listed twice and the items of a
  // file past kMaxItems.
  std::vector<Group> load() const;
  // Each write replaces its file as a whole, so a crash leaves the old or the new file. False,
  // nothing written, when the text would pass kFileLimit.
  bool saveGroup(const Group& group) const;
  bool saveIndex(const std::vector<Group>& groups) const;
  void removeGroup(const Group& group) const;
  // True when the Windows directory holds a file of that name, in any case.
  bool exists(const std::string& fileName) const;
  std::string dosPath(const std::string& fileName) const;

  // The text of a group file, and a group from one (nothing when the text is not a group file).
  static std::string formatGroup(const Group& group);
  static bool parseGroup(const std::string& text, Group& group);

 private:
  std::filesystem::path hostDir_;
  std::string dosDir_;
};

}  // namespace peer
