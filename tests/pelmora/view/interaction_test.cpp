// Working with the folder view directly, as the user does on the offscreen screen: clicks,
// dragging items to move or copy them, double clicks, the arrow keys, files dropped from File
// Manager, and the Item menu's commands with their enabling and the delete prompt.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "shell/drop_p.h"
#include "tests/support/deep_files.h"
#include "tests/support/pelmora_app.h"

using namespace pelmoratest;
using user::automation::mouseDown;
using user::automation::mouseMove;
using user::automation::mouseUp;

namespace {

// Cells of 100 by 80 pixels, a view of 300 by 400: three columns.
class InteractionTest : public AppTest {
 protected:
  void SetUp() override {
    startOnGridOf100By80();
    frame()->MoveWindow(0, 0, 600, 600);
    pump();
  }
  void items(const std::string& titles) {
    for (char c : titles) addItem(std::string(1, c));
    doc()->SetModifiedFlag(FALSE);
    view()->MoveWindow(0, 0, 300, 400);
    pump();
  }
  // The titles in folder order.
  std::string titles() {
    std::string s;
    for (int i = 0; i < doc()->GetItemCount(); ++i) s += doc()->GetItem(i)->m_strTitle.str();
    return s;
  }
  HWND hView() { return view()->m_hWnd; }
  // The middle of an item's icon, and points in its cell's left and right halves (on the icon).
  static CPoint icon(int i) { return CPoint(i % 3 * 100 + 50, i / 3 * 80 + 18); }
  static CPoint left(int i) { return icon(i) - CPoint(10, 0); }
  static CPoint right(int i) { return CPoint(icon(i).x + 10, icon(i).y); }
  HCURSOR cursor(UINT id) { return LoadCursor(kInstance, MAKEINTRESOURCE(id)); }
  // A drag with the left button from one point to another, Ctrl held at the press for a copy.
  void drag(CPoint from, CPoint to, UINT keys = 0) {
    mouseDown(hView(), from, MK_LBUTTON, keys);
    mouseMove(hView(), CPoint(from.x + 2, from.y + 1), MK_LBUTTON);
    mouseMove(hView(), to, MK_LBUTTON);
    mouseUp(hView(), to);
    pump();
  }
  BOOL enabled(UINT id) {
    struct Probe : CCmdUI {
      BOOL on = -1;
      void Enable(BOOL bOn) override {
        on = bOn;
        m_bEnableChanged = TRUE;
      }
    } probe;
    probe.m_nID = id;
    probe.DoUpdate(frame(), TRUE);
    return probe.on;
  }
  void command(UINT id) {
    frame()->SendMessage(WM_COMMAND, id, 0);
    pump();
  }
};

TEST_F(InteractionTest, AClickMakesTheItemCurrentAndEmptySpaceKeepsIt) {
  items("abcde");
  user::automation::click(hView(), icon(4));
  pump();
  EXPECT_EQ(view()->m_nCurrent, 4);
  // The point is inside the first item's cell, but its icon spans only x 34 to 66: being in the
  // cell is not enough to select the item.
  user::automation::click(hView(), CPoint(5, 5));  // beside the first icon
  user::automation::click(hView(), CPoint(250, 300));
  pump();
  EXPECT_EQ(view()->m_nCurrent, 4);
  EXPECT_EQ(titles(), "abcde");  // a press and release without moving drops nothing
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InteractionTest, DraggingMovesOrCopiesByTheDropPosition) {
  // The drop names a gap: the left half of cell n is gap n, the right half gap n + 1. A move from
  // before the gap lands one lower, as the item leaves its old place: item 0 to gap 3 ends at
  // index 2. A copy removes nothing, so Ctrl from item 1 to gap 2 ends at index 2.
  struct Case {
    const char* name;
    int from;
    CPoint to;
    UINT keys;
    const char* order;
    int current;
  };
  const Case cases[] = {
      {"first onto the third's right half", 0, right(2), 0, "bcadef", 2},
      {"first onto the third's left half", 0, left(2), 0, "bacdef", 1},
      {"below the last row", 1, CPoint(50, 300), 0, "acdefb", 5},
      {"right of the grid", 0, CPoint(320, 20), 0, "bcdefa", 5},
      {"the last to the end stays", 5, CPoint(50, 300), 0, "abcdef", 5},
      {"onto its own right half", 3, right(3), 0, "abcdef", 3},
      {"Ctrl onto its own right half copies", 1, right(1), MK_CONTROL, "abbcdef", 2},
      {"Ctrl onto another's left half", 4, left(0), MK_CONTROL, "eabcdef", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the folder, so that each case starts from the same six items.
    doc()->OnNewDocument();
    items("abcdef");
    // Has to follow items(), which sets the width to 300. The extra 30 pixels are too few for a
    // fourth column, so the cell positions stay valid.
    view()->MoveWindow(0, 0, 330, 400);  // room to the right of the grid's three columns
    pump();
    drag(icon(c.from), c.to, c.keys);
    EXPECT_EQ(titles(), c.order);
    EXPECT_EQ(view()->m_nCurrent, c.current);
    EXPECT_EQ(view()->m_nDragMode, CFolderView::dragNone);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(InteractionTest, TheDragCursorShowsOverTheViewAndTheNoDropCursorElsewhere) {
  items("abc");
  HCURSOR before = GetCursor();
  // The steps of drag() are written out here because the cursor is checked between them.
  mouseDown(hView(), icon(0), MK_LBUTTON, MK_CONTROL);
  pump();
  EXPECT_EQ(GetCursor(), before);  // the press alone changes nothing
  mouseMove(hView(), icon(1), MK_LBUTTON);
  pump();
  EXPECT_EQ(GetCursor(), cursor(IDC_DRAGCOPY));
  // Outside the view: the frame's client area beside it, then off every window.
  for (CPoint outside : {CPoint(450, 100), CPoint(-300, -300)}) {
    // The points are relative to the view. It is 300 wide, so x 450 is beside it but still within
    // the frame.
    mouseMove(hView(), outside, MK_LBUTTON);
    pump();
    EXPECT_EQ(GetCursor(), cursor(IDC_NODROP));
  }
  mouseUp(hView(), CPoint(-300, -300));
  pump();
  EXPECT_EQ(titles(), "abc");  // dropped outside: nothing changes
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_EQ(GetCursor(), before);

  mouseDown(hView(), icon(2));
  mouseMove(hView(), icon(0), MK_LBUTTON);
  pump();
  EXPECT_EQ(GetCursor(), cursor(IDC_DRAGMOVE));
  // The last move was to the middle of the icon and the release is in its left half: the release
  // point decides, and "c" goes before "a".
  mouseUp(hView(), left(0));
  pump();
  EXPECT_EQ(titles(), "cab");
}

TEST_F(InteractionTest, ArrowKeysStopAtTheGridsEdgesAndFallIntoTheLastItem) {
  items("abcdefghij");  // rows of 3, 3, 3 and 1
  struct Case {
    const char* name;
    int from;
    UINT key;
    int to;
  };
  // Down from item 8 would reach cell 11, but the last row holds only item 9, so the selection
  // goes there. From item 6 the cell below is item 9 itself.
  const Case cases[] = {
      {"right within a row", 0, VK_RIGHT, 1},
      {"right at a row's end does not wrap", 2, VK_RIGHT, 2},
      {"left at a row's start does not wrap", 3, VK_LEFT, 3},
      {"up in the first row", 1, VK_UP, 1},
      {"down a row", 1, VK_DOWN, 4},
      {"up a row", 4, VK_UP, 1},
      {"down into the last row's empty cell", 8, VK_DOWN, 9},
      {"down into the last row's item", 6, VK_DOWN, 9},
      {"right beside the last item", 9, VK_RIGHT, 9},
      {"down below the grid", 9, VK_DOWN, 9},
  };
  view()->SetFocus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view()->SelectItem(c.from);
    user::automation::sendKey(hView(), c.key);
    pump();
    EXPECT_EQ(view()->m_nCurrent, c.to);
  }
}

TEST_F(InteractionTest, ADoubleClickStartsTheItemAndOnEmptySpaceNothing) {
  const std::string dir = testsupport::makeTempDir("programs");
  const std::string marker = dir + "/started";
  // The script writes its first argument to the marker file, which shows both that it started and
  // that the argument reached it.
  testsupport::writeFile(dir + "/mark", "#!/bin/sh\necho \"$1\" > '" + marker + "'\n");
  chmod((dir + "/mark").c_str(), 0755);
  addItem("mark", *host::toDosPath(dir + "/mark") + " hello");
  addItem("missing", "C:\\NOSUCH\\TOOL.EXE");
  items("");
  BoxAnswers boxes;
  user::automation::doubleClick(hView(), CPoint(250, 300));
  pump();
  EXPECT_TRUE(boxes.boxes.empty());
  user::automation::doubleClick(hView(), icon(0));
  // Waits for the whole line, since the shell creates the marker before echo fills it.
  ASSERT_TRUE(pumpUntil([&] { return testsupport::readFile(marker) == "hello\n"; }));
  EXPECT_EQ(view()->m_nCurrent, 0);
  EXPECT_TRUE(boxes.boxes.empty());
  user::automation::doubleClick(hView(), icon(1));
  pump();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Open Error");
}

TEST_F(InteractionTest, DroppedFilesLandInOrderAndTheLastBecomesCurrent) {
  items("ab");
  const std::vector<std::string> files = {"C:\\DOCS\\README.TXT", "C:\\APPS\\TOOL.EXE",
                                          "C:\\Windows\\Notepad.exe"};
  struct Case {
    const char* name;
    CPoint point;
    const char* order;
    int current;
  };
  // Three files are inserted from the drop position on, so the last one's index is that position
  // plus 2: 0 gives 2, 1 gives 3, and 2, the end of the folder, gives 4.
  const Case cases[] = {
      {"on the first item's left half", left(0), "XYZab", 2},
      {"on the first item's right half", right(0), "aXYZb", 3},
      {"past the last item", CPoint(250, 10), "abXYZ", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc()->OnNewDocument();
    items("ab");
    view()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(shell::makeDrop(files, c.point, true)));
    pump();
    std::string order;
    for (int i = 0; i < doc()->GetItemCount(); ++i) {
      std::string title = doc()->GetItem(i)->m_strTitle.str();
      // Each dropped file's title is its name in lower case; a letter stands in for it to keep the
      // expected orders short.
      order += title == "readme.txt" ? "X" : title == "tool.exe" ? "Y" : title == "notepad.exe" ? "Z" : title;
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(view()->m_nCurrent, c.current);
  }
  // The dropped file's item: its command line and directory from the path.
  CFolderItem* pItem = doc()->GetItem(4);
  EXPECT_EQ(pItem->m_strCommandLine, "C:\\WINDOWS\\NOTEPAD.EXE");
  // The directory keeps the case of the dropped path, while the command line is turned to upper
  // case.
  EXPECT_EQ(pItem->m_strDirectory, "C:\\Windows");
}

// A dropped path longer than the view's path buffer was cut into another path and became an item
// naming it; such a file is skipped, counting as one the folder could not take, and the rest of
// the drop lands as usual.
TEST_F(InteractionTest, ADroppedPathTooLongForTheBufferIsSkippedNotCut) {
  const std::string dir = testsupport::makeTempDir("drops");
  const std::string fits = testsupport::fileWithDosPathLength(dir + "/fits", 255);
  const std::string tooLong = testsupport::fileWithDosPathLength(dir + "/long", 256);
  const std::string normal = testsupport::writeFile(dir + "/NOTES.TXT", "x");
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> added;  // the items' command lines, in folder order after "a"
    int current;
  };
  auto command = [](const std::string& hostPath) {
    CString strPath(host::toDosPath(hostPath)->c_str());
    strPath.MakeUpper();
    return strPath.str();
  };
  const Case cases[] = {
      {"too long, then a normal path", {tooLong, normal}, {command(normal)}, 1},
      {"a normal path, then one too long", {normal, tooLong}, {command(normal)}, 1},
      {"the longest path that fits", {fits}, {command(fits)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc()->OnNewDocument();
    items("a");
    ASSERT_TRUE(user::automation::dropFiles(hView(), c.files, CPoint(250, 10)));
    pump();
    std::vector<std::string> added;
    for (int i = 1; i < doc()->GetItemCount(); ++i)
      added.push_back(doc()->GetItem(i)->m_strCommandLine.str());
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(view()->m_nCurrent, c.current);
  }
}

TEST_F(InteractionTest, OpenDeleteAndPropertiesNeedAnItem) {
  items("");
  for (UINT id : {ID_ITEM_OPEN, ID_ITEM_DELETE, ID_ITEM_PROPERTIES}) EXPECT_FALSE(enabled(id)) << id;
  for (UINT id : {ID_ITEM_NEW, ID_FILE_RUN}) EXPECT_TRUE(enabled(id)) << id;
  addItem("a");
  for (UINT id : {ID_ITEM_OPEN, ID_ITEM_DELETE, ID_ITEM_PROPERTIES, ID_ITEM_NEW, ID_FILE_RUN})
    EXPECT_TRUE(enabled(id)) << id;
  // A current index past the end: enabled, and doing nothing.
  view()->m_nCurrent = 5;
  // The delete prompt would be recorded here, so an empty list shows that the command gave up
  // before asking.
  BoxAnswers boxes;
  command(ID_ITEM_DELETE);
  command(ID_ITEM_OPEN);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(titles(), "a");
}

TEST_F(InteractionTest, DeleteAsksFirstAndNoKeepsTheItem) {
  addItem("Clock");
  items("bc");
  view()->SelectItem(0);
  {
    // The block ends the life of this answer before the next set of answers is installed.
    BoxAnswers boxes({IDNO});
    command(ID_ITEM_DELETE);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Are you sure you want to delete item 'Clock'?");
    EXPECT_EQ(boxes.boxes[0].caption, "Delete");
    EXPECT_EQ(boxes.boxes[0].style, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
  }
  EXPECT_EQ(titles(), "Clockbc");
  EXPECT_FALSE(doc()->IsModified());
  BoxAnswers yes({IDYES, IDYES, IDYES, IDYES});
  command(ID_ITEM_DELETE);
  EXPECT_EQ(titles(), "bc");
  EXPECT_EQ(view()->m_nCurrent, 0);  // the next item, at the same index
  EXPECT_TRUE(doc()->IsModified());
  view()->SelectItem(1);
  command(ID_ITEM_DELETE);
  EXPECT_EQ(titles(), "b");
  EXPECT_EQ(view()->m_nCurrent, 0);  // the new last item
  command(ID_ITEM_DELETE);
  EXPECT_EQ(doc()->GetItemCount(), 0);
  // Four answers were ready for three deletions, so a second prompt in any of them would show in
  // this count.
  EXPECT_EQ(yes.boxes.size(), 3u);
}

TEST_F(InteractionTest, NewInsertsAtTheCurrentIndexAndCancelAddsNothing) {
  auto answer = [](const char* title, int button) {
    // Captures by copy, because the returned handler runs after the parameters of answer are gone.
    return [=](HWND dlg) {
      EXPECT_EQ(user::automation::dialogTemplateId(dlg), static_cast<int>(IDD_ITEM_PROPERTIES));
      user::automation::setControlText(dlg, IDC_ITEM_TITLE, title);
      user::automation::pressButton(dlg, button);
    };
  };
  // The empty folder the program starts with: the new item is the first, and current.
  {
    user::automation::ScopedDialogHandler handler(answer("a", IDOK));
    command(ID_ITEM_NEW);
  }
  EXPECT_EQ(titles(), "a");
  EXPECT_EQ(view()->m_nCurrent, 0);
  items("bcd");
  view()->SelectItem(2);
  {
    user::automation::ScopedDialogHandler handler(answer("N", IDCANCEL));
    command(ID_ITEM_NEW);
  }
  EXPECT_EQ(titles(), "abcd");
  EXPECT_FALSE(doc()->IsModified());
  {
    // The new item takes index 2, where "c" was, and "c" and "d" move up by one.
    user::automation::ScopedDialogHandler handler(answer("N", IDOK));
    command(ID_ITEM_NEW);
  }
  EXPECT_EQ(titles(), "abNcd");
  EXPECT_EQ(view()->m_nCurrent, 2);
  EXPECT_TRUE(doc()->IsModified());
}

TEST_F(InteractionTest, PropertiesRepaintsTheChangedItemAndMarksTheFolder) {
  items("abc");
  view()->SelectItem(1);
  doc()->SetModifiedFlag(FALSE);
  {
    user::automation::ScopedDialogHandler handler([](HWND dlg) {
      user::automation::setControlText(dlg, IDC_ITEM_TITLE, "changed");
      user::automation::pressButton(dlg, IDCANCEL);
    });
    command(ID_ITEM_PROPERTIES);
  }
  EXPECT_EQ(titles(), "abc");
  EXPECT_FALSE(doc()->IsModified());
  // Clears what is waiting to be painted, so that the update rectangle read below comes from the
  // accepted change alone.
  ValidateRect(hView(), nullptr);
  {
    user::automation::ScopedDialogHandler handler([](HWND dlg) {
      user::automation::setControlText(dlg, IDC_ITEM_TITLE, "B");
      user::automation::pressButton(dlg, IDOK);
    });
    // Sent directly instead of through command(), whose pump would paint the view and empty the
    // update rectangle before it is read.
    frame()->SendMessage(WM_COMMAND, ID_ITEM_PROPERTIES, 0);
  }
  EXPECT_EQ(titles(), "aBc");
  EXPECT_TRUE(doc()->IsModified());
  CRect rc;
  ASSERT_TRUE(GetUpdateRect(hView(), &rc, FALSE));
  // The update rectangle encloses everything to be painted, so these bounds also show that neither
  // neighbour in the row is repainted.
  EXPECT_GE(rc.left, 100);  // the second cell's icon and title
  EXPECT_LE(rc.right, 200);
}

// The keys of the main window's accelerator table, pressed on the view with the second of three
// items current: each reaches the view as its Item menu command, as the program's message loop
// translates it. What the command did is recorded: the dialog it opened (with the title it
// showed) or the box it raised.
TEST_F(InteractionTest, TheAcceleratorKeysGiveTheItemCommands) {
  struct Case {
    const char* name;
    UINT vk, keys;
    std::vector<std::string> did;
  };
  const Case cases[] = {
      {"Enter opens the current item", VK_RETURN, 0, {"box Open Error"}},
      {"Insert makes a new item", VK_INSERT, 0, {"dialog 101 titled ''"}},
      {"Alt+Enter edits the current item", VK_RETURN, user::automation::KEY_ALT, {"dialog 101 titled 'b'"}},
      {"Delete asks to delete the current item", VK_DELETE, 0, {"box Delete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc()->DeleteContents();
    addItem("a");
    addItem("b", "C:\\NOSUCH\\B.EXE");
    addItem("c");
    view()->SelectItem(1);
    std::vector<std::string> did;
    user::automation::ScopedDialogHandler dialogs([&](HWND dlg) {
      char title[64] = "";
      GetDlgItemText(dlg, IDC_ITEM_TITLE, title, sizeof title);
      did.push_back("dialog " + std::to_string(user::automation::dialogTemplateId(dlg)) + " titled '" +
                    title + "'");
      user::automation::pressButton(dlg, IDCANCEL);
    });
    user::automation::ScopedMessageBoxHandler boxes([&](user::automation::MessageBoxView& box) {
      did.push_back("box " + box.caption());
      return box.buttons().back();  // Cancel, No or OK: nothing changes
    });
    ::SetFocus(hView());
    user::automation::sendKey(hView(), c.vk, c.keys);
    pump();
    EXPECT_EQ(did, c.did);
    EXPECT_EQ(titles(), "abc");
  }
}

}  // namespace
