// GroupsWindow: the stand-in's small read-only window, so a user can see what an export or an
// installation did: every group with its items (title, command line, directory, icon), in
// Program Manager's order.
#pragma once

#include <QTimer>
#include <QTreeWidget>

#include "peers/progman/ProgramManager.h"

namespace peer {

class GroupsWindow : public QTreeWidget {
 public:
  explicit GroupsWindow(const ProgramManager& manager, QWidget* parent = nullptr);

  // Shows the groups as they are now; groups the user folded stay folded.
  void refresh();
  // Refreshes from the event loop a moment later, once the commands arriving now are done: a
  // run of commands (an export of a whole folder) costs one refresh, not one per command.
  void scheduleRefresh();

 private:
  const ProgramManager& manager_;
  QTimer pending_;
};

}  // namespace peer
