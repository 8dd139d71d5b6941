// The folder view as assistive technology sees it through Qt's accessibility interfaces: a list
// of the items named by their titles, the current one focused and selected while the view has
// the focus, and items that leave the folder leaving the list.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include "tests/support/pelmora_app.h"

using namespace pelmoratest;

namespace {

class FolderViewAccessibility : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    start();
    frame()->m_wndSplash.DestroyWindow();
    for (const char* title : {"Solitaire", "Write", "Clock"}) addItem(title);
    view()->SetFocus();
    pump();
  }
  // The view's interface: the widget that has the focus.
  QAccessibleInterface* list() {
    QWidget* w = QApplication::focusWidget();
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
  }
  std::vector<std::string> names() {
    std::vector<std::string> all;
    QAccessibleInterface* l = list();
    for (int i = 0; l && i < l->childCount(); ++i) {
      // The view's scroll bars follow its items.
      if (l->child(i)->role() == QAccessible::ListItem)
        all.push_back(l->child(i)->text(QAccessible::Name).toStdString());
    }
    return all;
  }
};

TEST_F(FolderViewAccessibility, TheViewIsAListOfItemsNamedByTheirTitles) {
  QAccessibleInterface* l = list();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->role(), QAccessible::List);
  EXPECT_EQ(names(), (std::vector<std::string>{"Solitaire", "Write", "Clock"}));
  QAccessibleInterface* first = l->child(0);
  EXPECT_EQ(first->role(), QAccessible::ListItem);
  EXPECT_TRUE(first->state().focused);
  EXPECT_TRUE(first->state().selected);
  EXPECT_FALSE(l->child(1)->state().selected);
  EXPECT_EQ(l->focusChild(), first);
  // Its rectangle on the screen holds the icon's cell.
  EXPECT_TRUE(first->rect().contains(l->rect().topLeft() + QPoint(first->rect().width() / 2, 10)))
      << first->rect().x() << "," << first->rect().y();
  ASSERT_NE(first->actionInterface(), nullptr);
  EXPECT_EQ(first->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
}

TEST_F(FolderViewAccessibility, TheListFollowsTheFolderAndTheFocus) {
  QAccessibleInterface* l = list();
  ASSERT_NE(l, nullptr);
  delete doc()->RemoveItem(0);
  pump();
  EXPECT_EQ(names(), (std::vector<std::string>{"Write", "Clock"}));
  // Without the focus the view shows no current item.
  ::SetFocus(nullptr);
  pump();
  EXPECT_EQ(l->focusChild(), nullptr);
  EXPECT_FALSE(l->child(0)->state().selected);
}

}  // namespace
