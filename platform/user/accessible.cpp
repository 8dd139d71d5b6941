// Accessibility of the layer's windows. A window of a program's own class tells nothing of its
// contents but what it paints, so its model is a full paint recorded off screen: each icon with
// the text drawn centred below it is an item, named by that text; the item whose title sits on
// the highlight colour is the current one. Activating an item double-clicks it, as the user does.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cstdlib>
#include <map>
#include <vector>

#include "gdi/dc_p.h"
#include "gdi/record_p.h"
#include "host/text_p.h"
#include "user/accessible_p.h"
#include "user/class_p.h"
#include "user/controls_p.h"
#include "user/handles_p.h"
#include "user/input_p.h"

namespace user {
namespace {

// Custom-class windows get an accessibility tree built by sending them WM_PAINT into an off-screen
// image and pairing the recorded icons, texts and fills. The factory makes an ItemList per window
// and enters it in lists(); the list caches its items until markStale, and its item interfaces
// hold only an index into that cache. A finished paint reaches accessiblePainted, which drops the
// cache and queues announceCurrent, so a moved highlight is reported from the event loop and not
// from inside the paint. Static texts and dialogs get plainer interfaces, and dialog controls
// borrow names from the label before them.
struct PaintedItem {
  QRect icon;   // client coordinates
  QRect title;  // client coordinates
  std::string text;
  bool current = false;
};

// How far below its icon, and how far off its centre, a title may lie.
constexpr int kTitleGap = 24;
// With an icon centred on x = 50, a title centred anywhere from 47 to 53 is taken as its own.
constexpr int kCentreSlack = 3;

// Marks the whole client area invalid, lends the window a scratch painter and sends WM_PAINT
// synchronously. The result is empty for a hidden or zero-sized window, and while a paint is
// running, since the window has a single painter field that a nested paint would overwrite.
std::vector<gdi::DrawnThing> recordFullPaint(Window* w) {
  std::vector<gdi::DrawnThing> record;
  const QSize size = w->clientArea().size();
  if (size.isEmpty() || w->painting || !w->isVisible()) return record;
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  // Declared after the image so that it is destroyed first; a QPainter must not outlive the device
  // it paints on.
  QPainter painter(&image);
  // The forced paint overwrites both fields. They are put back afterwards so that an update still
  // owed to the screen is not lost.
  const QRegion invalid = w->invalid;
  const bool erase = w->erasePending;
  w->painter = &painter;
  w->painting = true;
  w->invalid = QRegion(QRect(QPoint(), size));
  w->erasePending = true;
  // Copied before the send because the program's paint code may destroy the window. Afterwards w
  // can dangle, so the state is restored only if the handle still resolves.
  HWND hwnd = w->hwnd;
  gdi::setPaintRecord(&record);
  w->send(WM_PAINT, 0, 0);
  // The record is a local vector, so the recorder must let go of it before this function returns.
  gdi::setPaintRecord(nullptr);
  if (windowOf(hwnd)) {
    w->painter = nullptr;
    w->painting = false;
    w->invalid = invalid;
    w->erasePending = erase;
  }
  return record;
}

// Items come out in the order their icons were drawn, and that position is the index the rest of
// the code uses. An icon without a matching title yields no item.
std::vector<PaintedItem> paintedItems(Window* w) {
  const std::vector<gdi::DrawnThing> record = recordFullPaint(w);
  const QColor highlight = gdi::toQColor(GetSysColor(COLOR_HIGHLIGHT));
  std::vector<PaintedItem> items;
  for (const gdi::DrawnThing& icon : record) {
    if (icon.kind != gdi::DrawnThing::Kind::icon) continue;
    const gdi::DrawnThing* title = nullptr;
    for (const gdi::DrawnThing& t : record) {
      if (t.kind != gdi::DrawnThing::Kind::text || t.text.empty()) continue;
      // QRect::bottom() is top + height - 1: an icon 32 high at y = 10 has its bottom at 41, so a
      // title starting at 44 has a gap of 3. The lower bound of -2 admits a title that slightly
      // overlaps its icon.
      const int gap = t.rect.top() - icon.rect.bottom();
      if (gap < -2 || gap > kTitleGap ||
          std::abs(t.rect.center().x() - icon.rect.center().x()) > kCentreSlack)
        continue;
      // The nearest text wins; the strict comparison keeps the one drawn first when two are
      // equally near.
      if (!title || gap < title->rect.top() - icon.rect.bottom()) title = &t;
    }
    if (!title) continue;
    PaintedItem item{icon.rect, title->rect, title->text, false};
    // One fill in the highlight colour touching the title is enough, whatever its size or its
    // place in the drawing order.
    for (const gdi::DrawnThing& f : record) {
      if (f.kind == gdi::DrawnThing::Kind::fill && f.color == highlight && f.rect.intersects(title->rect))
        item.current = true;
    }
    items.push_back(std::move(item));
  }
  return items;
}

class ItemList;

// One item of a painted list; it reads its data from the list on every call.
class PaintedItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // The list is not owned. The index never changes, although a later paint may show fewer items;
  // item() then returns null and the interface reports itself invalid.
  PaintedItemAccessible(ItemList* list, int index) : list_(list), index_(index) {}
  bool isValid() const override;
  // With no QObject behind it, Qt cannot drop this interface along with an object, so the
  // destructor of ItemList does it.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override;
  // The cast matters: the action interface is the second base, so its address differs from this,
  // and a void pointer cannot be adjusted later.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Points into the list's cache, so it must not be kept past the next rebuild.
  const PaintedItem* item() const;
  ItemList* list_;
  int index_;
};

// A window of a program's class: a list when its paint shows items, a plain client area
// otherwise.
class ItemList : public QAccessibleWidget {
 public:
  explicit ItemList(Window* w) : QAccessibleWidget(w, QAccessible::Client), window_(w) {}
  ~ItemList() override {
    for (QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
  }

  Window* win() const { return window_; }
  // The first call after markStale runs the program's paint code, so even a const query such as
  // role() or childCount() can do so. The flag is cleared after the assignment, which overrides a
  // markStale arriving during the recording.
  const std::vector<PaintedItem>& items() const {
    if (stale_) {
      items_ = paintedItems(window_);
      stale_ = false;
    }
    return items_;
  }
  void markStale() { stale_ = true; }

  QAccessible::Role role() const override {
    if (itemCount() > 0) return QAccessible::List;
    return window_->isWindow() ? QAccessible::Window : QAccessible::Client;
  }
  // The painted items first, then the window's own child windows (scroll bars, controls).
  int itemCount() const { return static_cast<int>(items().size()); }
  int childCount() const override { return itemCount() + QAccessibleWidget::childCount(); }
  // With 5 items, index 6 is the window's own child 1. Item interfaces are made on demand up to
  // the requested index, so a position in children_ equals the item's index. They are kept when
  // the list shrinks and serve again when it grows.
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index >= itemCount()) return QAccessibleWidget::child(index - itemCount());
    while (static_cast<int>(children_.size()) <= index) {
      auto* c = new PaintedItemAccessible(const_cast<ItemList*>(this), static_cast<int>(children_.size()));
      children_.push_back(QAccessible::registerAccessibleInterface(c));
    }
    return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    const int n = itemCount();
    for (int i = 0; i < n && i < static_cast<int>(children_.size()); ++i)
      if (QAccessible::accessibleInterface(children_[static_cast<std::size_t>(i)]) == c) return i;
    const int own = QAccessibleWidget::indexOfChild(c);
    // A miss must stay -1: shifted by 5 items it would become 4, the last item.
    return own < 0 ? -1 : own + n;
  }
  int currentIndex() const {
    const auto& all = items();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].current) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    int i = currentIndex();
    return i >= 0 && window_->hasFocus() ? child(i) : nullptr;
  }
  // Items are kept in client coordinates, so the screen point is converted first. A point in the
  // gap between icon and title belongs to neither and falls through to the child windows.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = window_->mapFromGlobal(QPoint(x, y)) - window_->clientOrigin();
    const auto& all = items();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].icon.contains(at) || all[i].title.contains(at)) return child(static_cast<int>(i));
    return QAccessibleWidget::childAt(x, y);
  }

  // The index seen by the last announceCurrent; -1 stands for no current item.
  int lastCurrent = -1;
  // True from queuing a check until it runs, so a burst of paints leads to one check.
  bool checkQueued = false;

 private:
  Window* window_;
  mutable std::vector<PaintedItem> items_;
  mutable bool stale_ = true;
  mutable std::vector<QAccessible::Id> children_;
};

bool PaintedItemAccessible::isValid() const { return item() != nullptr; }
QWindow* PaintedItemAccessible::window() const { return list_->window(); }
QAccessibleInterface* PaintedItemAccessible::parent() const { return list_; }

const PaintedItem* PaintedItemAccessible::item() const {
  const auto& all = list_->items();
  return index_ < static_cast<int>(all.size()) ? &all[static_cast<std::size_t>(index_)] : nullptr;
}

QString PaintedItemAccessible::text(QAccessible::Text t) const {
  const PaintedItem* i = item();
  return i && t == QAccessible::Name ? host::fromAnsi(i->text) : QString();
}

// Covers icon and title together in screen coordinates; the client origin is added because items
// are measured from the client area, not from the widget's corner.
QRect PaintedItemAccessible::rect() const {
  const PaintedItem* i = item();
  if (!i) return {};
  Window* w = list_->win();
  return i->icon.united(i->title).translated(w->mapToGlobal(w->clientOrigin()));
}

QAccessible::State PaintedItemAccessible::state() const {
  QAccessible::State s;
  s.selectable = true;
  s.focusable = true;
  const PaintedItem* i = item();
  if (!i) {
    s.invalid = true;
    return s;
  }
  s.selected = i->current;
  s.focused = i->current && list_->win()->hasFocus();
  // Judged by the icon alone: an item whose icon has scrolled above the top edge counts as off
  // screen even if its title still shows.
  s.offscreen = !QRect(QPoint(), list_->win()->clientArea().size()).intersects(i->icon);
  return s;
}

void PaintedItemAccessible::doAction(const QString& name) {
  const PaintedItem* i = item();
  if (!i || name != pressAction()) return;
  // After the call has been answered: starting the item can take longer than the caller waits.
  QPointer<QWidget> target(list_->win());
  const QPoint at = i->icon.center();
  QTimer::singleShot(0, target, [target, at] {
    if (auto* w = static_cast<Window*>(target.data())) synthesizeDoubleClick(w->hwnd, POINT{at.x(), at.y()});
  });
}

// Drops each marker and copies the character after it: "&File" gives "File", "A && B" gives "A &
// B", and a trailing '&' stays.
QString withoutMnemonic(const std::string& ansi) {
  QString text = host::fromAnsi(ansi);
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

std::map<const Window*, ItemList*>& lists() {
  static std::map<const Window*, ItemList*> all;
  return all;
}

// A static text control: read as its text, without the mnemonic's '&'.
class StaticText : public QAccessibleWidget {
 public:
  explicit StaticText(Window* w) : QAccessibleWidget(w, QAccessible::StaticText), window_(w) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? withoutMnemonic(window_->text) : QAccessibleWidget::text(t);
  }

 private:
  Window* window_;
};

// A null result leaves the object to Qt's other factories. Static icons end there too, because
// they fail the custom-class test further down.
QAccessibleInterface* factory(const QString&, QObject* object) {
  auto* w = dynamic_cast<Window*>(object);
  if (!w || !w->cls) return nullptr;
  if (w->cls->kind == ClassKind::dialog) return new QAccessibleWidget(w, QAccessible::Dialog);
  if (w->cls->kind == ClassKind::statik && (w->style & 0x0F) != SS_ICON) return new StaticText(w);
  if (w->inner || w->control || w->cls->kind != ClassKind::custom) return nullptr;
  auto* list = new ItemList(w);
  lists()[w] = list;
  // By the time destroyed is emitted the Window part is gone, so w serves only as a map key and is
  // not dereferenced.
  QObject::connect(w, &QObject::destroyed, [w] { lists().erase(w); });
  return list;
}

// The queued flag is cleared first, so a later paint can queue a new check. A change in a window
// without focus is remembered but sends no event.
void announceCurrent(ItemList* list) {
  list->checkQueued = false;
  list->markStale();
  const int current = list->currentIndex();
  if (current == list->lastCurrent) return;
  list->lastCurrent = current;
  if (current < 0 || !list->win()->hasFocus()) return;
  if (QAccessibleInterface* child = list->child(current)) {
    QAccessibleEvent focus(child, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(child, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
  }
}

}  // namespace

void installAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(factory);
}

void accessibleCreated(Window* w) {
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w);
  // The map is tested before the role, because role() on an ItemList could run a paint.
  if (made && lists().find(w) == lists().end() && made->role() == QAccessible::Client)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void accessiblePainted(Window* w) {
  auto it = lists().find(w);
  if (it == lists().end()) return;
  ItemList* list = it->second;
  list->markStale();
  if (!QAccessible::isActive() || list->checkQueued) return;
  list->checkQueued = true;
  QPointer<QWidget> alive(w);
  // Deferred because recording is refused while the window is painting. The list is looked up
  // again when the timer fires, since it may have gone by then.
  QTimer::singleShot(0, w, [alive] {
    auto found = lists().find(static_cast<Window*>(alive.data()));
    if (alive && found != lists().end()) announceCurrent(found->second);
  });
}

// A label serves only the control right after it: for a label followed by two edits, the first
// edit gets the name. A button uses up the label without taking it, and an icon or empty static
// clears it.
void nameControlsByLabels(HWND dialog) {
  Window* d = windowOf(dialog);
  if (!d) return;
  const Window* label = nullptr;
  for (QObject* child : d->children()) {
    auto* c = dynamic_cast<Window*>(child);
    if (!c || !c->cls) continue;
    if (c->cls->kind == ClassKind::statik) {
      label = (c->style & 0x0F) == SS_ICON || c->text.empty() ? nullptr : c;
      continue;
    }
    if (label && c->cls->kind != ClassKind::button) {
      const QString name = withoutMnemonic(label->text);
      c->setAccessibleName(name);
      if (c->inner) c->inner->setAccessibleName(name);
    }
    label = nullptr;
  }
}

}  // namespace user
