// Windows as assistive technology sees them: a window that paints icons with titles below is a
// list of those items, the one on the highlight current, whose action double-clicks it; dialog
// controls after a static text carry the text's name without its mnemonic, a control after no
// label and the buttons keep their own.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <map>
#include <string>

#include "gdi/gdi.h"
#include "gdi/icon_p.h"
#include "tests/platform/user/user_test_support.h"
#include "user/automation.h"
#include "user/resource.h"

namespace ua = user::automation;

namespace {

// Reads windows through Qt's accessibility interfaces and checks the roles, names, states and
// actions they offer. The dialog test shows a modal template made from these items and collects
// the names while it is open, because the dialog is gone once the call returns. The painted test
// creates a window that has no child controls, lets it paint, and then expects its drawn icons and
// titles as list items. Item order matters here: a control takes its name from the static text
// directly before it.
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
// Just a key: the same value has to be passed when registering the resources and when opening the
// dialog.
HINSTANCE const kInst = reinterpret_cast<HINSTANCE>(0x5100);

INT_PTR DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  // Ends the modal loop, and IDOK becomes the result that the test asserts.
  if (msg == WM_COMMAND && wParam == IDOK) EndDialog(dlg, IDOK);
  return msg == WM_COMMAND;
}

// The names of the dialog's accessible objects with a role, by role and place.
void collect(QAccessibleInterface* i, std::multimap<QAccessible::Role, std::string>& out) {
  // Walks depth first and skips null children. A multimap keeps entries of equal role in insertion
  // order, so the edit controls come out in the order they were visited.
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
  // DialogBoxParam blocks, so the handler does its work from inside that call: it finds the window
  // by its caption, collects the names and presses OK to let the call return.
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
  // The third edit follows another edit rather than a static text, so it has no name. The
  // ampersands that mark mnemonics are gone from the other two.
  EXPECT_EQ(editNames, (std::vector<std::string>{"Title:", "Command Line:", ""}));
  auto list = names.find(QAccessible::List);
  ASSERT_NE(list, names.end());
  EXPECT_EQ(list->second, "Icons:");
  auto button = names.find(QAccessible::Button);
  ASSERT_NE(button, names.end());
  EXPECT_EQ(button->second, "OK");
}

// Two icons with their titles below, the second on the highlight colour.
HICON g_icon = nullptr;
// -1 means no double click yet; the test relies on it to see that the action is deferred.
POINT g_doubleClicked{-1, -1};
LRESULT PaintedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONDBLCLK) {
    // The coordinates are packed as 16-bit halves, and the SHORT casts keep negative ones
    // negative.
    g_doubleClicked = POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    return 0;
  }
  if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  const char* titles[] = {"Clock", "Write"};
  for (int i = 0; i < 2; ++i) {
    // The second icon is drawn at x = 20 + 80 = 100, y = 10, and its title goes into the box from
    // 80 to 152 below it.
    DrawIcon(dc, 20 + i * 80, 10, g_icon);
    RECT rc{i * 80, 46, i * 80 + 72, 60};
    if (i == 1) {
      HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
      FillRect(dc, &rc, b);
      DeleteObject(b);
    }
    DrawText(dc, titles[i], -1, &rc, DT_CENTER | DT_SINGLELINE);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

TEST(PaintedItems, AWindowOfIconsAndTitlesIsAListOfItems) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::red);
  g_icon = gdi::makeIcon(image);
  WNDCLASS wc;
  // Without this class style a window gets no WM_LBUTTONDBLCLK, and the action could not be
  // observed.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = PaintedProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "Painted";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("Painted", "Painted", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 150, nullptr,
                           nullptr, nullptr, nullptr);
  // The items come from what the window paints, so the paint must have happened before the list is
  // queried.
  ua::processMessages();
  QWidget* widget = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowTitle() == "Painted") widget = top;
  ASSERT_NE(widget, nullptr);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(widget);
  ASSERT_EQ(list->role(), QAccessible::List);
  ASSERT_GE(list->childCount(), 2);
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Clock");
  EXPECT_EQ(list->child(1)->text(QAccessible::Name), "Write");
  EXPECT_FALSE(list->child(0)->state().selected);
  EXPECT_TRUE(list->child(1)->state().selected);
  // The action double-clicks the icon's centre once the call has returned.
  list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Still unset directly after doAction: the click arrives only when messages are processed.
  EXPECT_EQ(g_doubleClicked.x, -1);
  ua::processMessages();
  // The 32-pixel icon covers x 100 to 131 and y 10 to 41, whose integer midpoints are 115 and 25.
  EXPECT_EQ(g_doubleClicked.x, 115);
  EXPECT_EQ(g_doubleClicked.y, 25);
  // The window goes first, because its paint code draws with g_icon.
  DestroyWindow(hwnd);
  gdi::destroyIcon(g_icon);
}

}  // namespace
