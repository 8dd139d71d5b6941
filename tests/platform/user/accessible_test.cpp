// Dialog controls as assistive technology sees them: an edit, combo box or list box after a
// static text carries the text's name without its mnemonic; a control after no label, and the
// buttons, keep their own.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <map>
#include <string>

#include "tests/platform/user/user_test_support.h"
#include "user/automation.h"
#include "user/resource.h"

namespace ua = user::automation;

namespace {

const DLGITEMTEMPLATE kItems[] = {
    {"STATIC", "&Title:", -1, SS_LEFT, 10, 7, 40, 8},
    {"EDIT", "", 103, WS_BORDER | WS_TABSTOP, 65, 5, 120, 12},
    {"STATIC", "Command &Line:", -1, SS_LEFT, 10, 22, 50, 8},
    {"EDIT", "", 104, WS_BORDER | WS_TABSTOP, 65, 20, 120, 12},
    {"EDIT", "", 105, WS_BORDER | WS_TABSTOP, 65, 35, 120, 12},
    {"STATIC", "&Icons:", -1, SS_LEFT, 10, 52, 50, 8},
    {"LISTBOX", "", 106, WS_BORDER | WS_TABSTOP, 65, 50, 120, 30},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 195, 6, 40, 15},
};
const DLGTEMPLATE kDialog = {
    WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, 0, 241, 88, "Labels", 0, nullptr, kItems};
const DIALOG_RESOURCE kDialogs[] = {{201, &kDialog}};
HINSTANCE const kInst = reinterpret_cast<HINSTANCE>(0x5100);

INT_PTR DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && wParam == IDOK) EndDialog(dlg, IDOK);
  return msg == WM_COMMAND;
}

// The names of the dialog's accessible objects with a role, by role and place.
void collect(QAccessibleInterface* i, std::multimap<QAccessible::Role, std::string>& out) {
  for (int c = 0; c < i->childCount(); ++c) {
    QAccessibleInterface* child = i->child(c);
    if (!child) continue;
    out.emplace(child->role(), child->text(QAccessible::Name).toStdString());
    collect(child, out);
  }
}

TEST(DialogAccessibility, ControlsCarryTheNamesOfTheirLabels) {
  RESOURCES res;
  res.dialogs = kDialogs;
  RegisterResources(kInst, &res);
  std::multimap<QAccessible::Role, std::string> names;
  ua::ScopedDialogHandler h([&](HWND dlg) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->windowTitle() == "Labels")
        collect(QAccessible::queryAccessibleInterface(top), names);
    ua::pressButton(dlg, IDOK);
  });
  ASSERT_EQ(DialogBoxParam(kInst, MAKEINTRESOURCE(201), nullptr, DialogProc, 0), IDOK);
  auto edits = names.equal_range(QAccessible::EditableText);
  std::vector<std::string> editNames;
  for (auto it = edits.first; it != edits.second; ++it) editNames.push_back(it->second);
  EXPECT_EQ(editNames, (std::vector<std::string>{"Title:", "Command Line:", ""}));
  auto list = names.find(QAccessible::List);
  ASSERT_NE(list, names.end());
  EXPECT_EQ(list->second, "Icons:");
  auto button = names.find(QAccessible::Button);
  ASSERT_NE(button, names.end());
  EXPECT_EQ(button->second, "OK");
}

}  // namespace
