// GroupFiles: where the stand-in keeps its groups across restarts. Each group is a text file in
// the Windows directory; PROGMAN.INI lists them in order in its [Groups] section.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "peers/progman/Group.h"

namespace peer {

class GroupFiles {
 public:
  // hostDir is the Windows directory on the host, dosDir the same as the programs name it.
  GroupFiles(std::filesystem::path hostDir, std::string dosDir);

  // The groups PROGMAN.INI lists, in its order; a listed file that is missing or not a group
  // file is left out.
  std::vector<Group> load() const;
  // Each write replaces its file as a whole, so a crash leaves the old or the new file.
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
