// The stand-in's window: one top-level entry per group, one child per item.
#include "peers/progman/GroupsWindow.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSet>

#include "host/text_p.h"

namespace peer {
namespace {

// Rebuilds the whole tree from the manager's groups at each refresh, carrying over only the folded
// groups and the scroll position. The window keeps a reference to the manager, which must outlive
// it. A single-shot timer of this many milliseconds gathers bursts of changes.
constexpr int kRefreshDelayMs = 50;

QString iconText(const Item& item) {
  if (item.iconPath.empty()) return {};
  return host::fromAnsi(item.iconPath) + QStringLiteral(", ") + QString::number(item.iconIndex);
}

}  // namespace

GroupsWindow::GroupsWindow(const ProgramManager& manager, QWidget* parent)
    : QTreeWidget(parent), manager_(manager) {
  setWindowTitle(QStringLiteral("Program Manager"));
  setHeaderLabels({QStringLiteral("Group / Item"), QStringLiteral("Command Line"),
                   QStringLiteral("Directory"), QStringLiteral("Icon")});
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformRowHeights(true);
  header()->setStretchLastSection(true);
  resize(640, 360);
  pending_.setSingleShot(true);
  pending_.setInterval(kRefreshDelayMs);
  connect(&pending_, &QTimer::timeout, this, [this] { refresh(); });
  refresh();
}

void GroupsWindow::scheduleRefresh() {
  // A running timer is not restarted, so a steady stream of commands cannot put the refresh off
  // indefinitely.
  if (!pending_.isActive()) pending_.start();
}

void GroupsWindow::refresh() {
  // Remembered by displayed name, as clear deletes the entries. A new or renamed group therefore
  // appears expanded.
  QSet<QString> folded;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (!topLevelItem(i)->isExpanded()) folded.insert(topLevelItem(i)->text(0));
  }
  const int scrolled = verticalScrollBar()->value();
  setUpdatesEnabled(false);
  clear();
  QList<QTreeWidgetItem*> groups;
  for (const Group& group : manager_.groups()) {
    auto* entry = new QTreeWidgetItem({host::fromAnsi(group.name)});
    QFont bold = entry->font(0);
    bold.setBold(true);
    entry->setFont(0, bold);
    for (const Item& item : group.items) {
      new QTreeWidgetItem(entry, {host::fromAnsi(item.title), host::fromAnsi(item.command),
                                  host::fromAnsi(item.directory), iconText(item)});
    }
    groups.push_back(entry);
  }
  addTopLevelItems(groups);
  // Expansion is a state of the view, so it can be set only after the entries have joined the
  // tree.
  for (QTreeWidgetItem* entry : groups) entry->setExpanded(!folded.contains(entry->text(0)));
  for (int column = 0; column < 3; ++column) resizeColumnToContents(column);
  // Comes after the rows are restored, because the scroll bar limits the value to its current
  // range.
  verticalScrollBar()->setValue(scrolled);
  setUpdatesEnabled(true);
}

}  // namespace peer
