// CFolderDoc: the list operations with their hints, the folder file and its load errors.
#include "pelmora/model/CFolderDoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "afx/CView.h"
#include "tests/pelmora/model/folder_files.h"

using namespace modeltest;

namespace {

using Hint = std::pair<int, int>;  // (first, last); (-1, -1) for the whole list

// A hint's low word is the one-based number of the first item concerned and its high word the last
// one. A last of 0 comes with an append or a single updated item: UpdateItem(2) is recorded as (3,
// 0).
class CHintView : public CView {
 public:
  std::vector<Hint> hints;

 protected:
  // The whole-list value is compared before unpacking, because LOWORD and HIWORD give 0 to 65535
  // and could never yield the (-1, -1) the tests look for.
  void OnUpdate(CView*, LPARAM lHint, CObject*) override {
    DWORD value = static_cast<DWORD>(lHint);
    hints.push_back(lHint == CFolderDoc::kHintAll ? Hint{-1, -1} : Hint{LOWORD(value), HIWORD(value)});
  }
};

CFolderItem* newItem(const std::string& title) {
  auto* item = new CFolderItem;
  item->m_strTitle = CString(title);
  return item;
}

// A folder of items titled "0", "1", ... with a view that records the hints.
struct Folder {
  // Items go straight into m_items, and the view is attached last, so a fresh Folder has no
  // recorded hints and a clear modified flag. Filling it with AppendItem would set the flag and
  // spoil every IsModified check that follows.
  explicit Folder(int nCount) {
    for (int i = 0; i < nCount; ++i) doc.m_items.Add(newItem(std::to_string(i)));
    doc.AddView(&view);
  }
  // Detaches the view while both members are alive; view is declared after doc and is therefore
  // destroyed first.
  ~Folder() { doc.RemoveView(&view); }
  std::vector<std::string> titles() {
    std::vector<std::string> out;
    for (int i = 0; i < doc.GetItemCount(); ++i) out.push_back(doc.GetItem(i)->m_strTitle.str());
    return out;
  }
  CFolderDoc doc;
  CHintView view;
};

// A title for an item pointer, for operations that return one; the item is destroyed.
int titleNumber(CFolderItem* item) {
  // A refused removal returns null, which becomes the -1 that the out-of-range table expects.
  // Otherwise the title must start with a number, or std::stoi throws.
  if (!item) return -1;
  int n = std::stoi(item->m_strTitle.str());
  delete item;
  return n;
}

// A move's target is counted in the list as it stands before the item is taken out. Moving 1 to 4
// puts the item in front of old item 4, and since its own removal shifts that one down, it ends at
// index 3. Moving 4 to 1 needs no such correction and gives 1. A target of -1, or an insert index
// past the end, means the end of the list.
TEST(CFolderDoc, ListOperationsSendTheirHints) {
  struct Case {
    const char* name;
    int count;
    std::function<int(CFolderDoc&)> op;
    // The index where the item ended up, or for a removal the number in the returned item's title,
    // which proves the right one came back. The delete case yields a fixed 0, so only its other
    // checks count.
    int result;
    // An insert or removal ahead of other items sends two ranges, the first ending at the old
    // count and the second at the new one: inserting at 2 of 5 gives (3, 5) and (3, 6). Removing
    // the last item sends one, as nothing after it moves up.
    std::vector<Hint> hints;
    std::vector<std::string> titles;
  } cases[] = {
      {"append to empty", 0, [](CFolderDoc& d) { return d.AppendItem(newItem("a")); }, 0, {{1, 0}}, {"a"}},
      {"insert at 2 of 5",
       5,
       [](CFolderDoc& d) { return d.InsertItem(newItem("a"), 2); },
       2,
       {{3, 5}, {3, 6}},
       {"0", "1", "a", "2", "3", "4"}},
      {"insert at 5 of 5",
       5,
       [](CFolderDoc& d) { return d.InsertItem(newItem("a"), 5); },
       5,
       {{6, 0}},
       {"0", "1", "2", "3", "4", "a"}},
      {"insert at -1",
       5,
       [](CFolderDoc& d) { return d.InsertItem(newItem("a"), -1); },
       5,
       {{6, 0}},
       {"0", "1", "2", "3", "4", "a"}},
      {"remove 4 of 5",
       5,
       [](CFolderDoc& d) { return titleNumber(d.RemoveItem(4)); },
       4,
       {{5, 5}},
       {"0", "1", "2", "3"}},
      {"remove 1 of 5",
       5,
       [](CFolderDoc& d) { return titleNumber(d.RemoveItem(1)); },
       1,
       {{2, 5}, {2, 4}},
       {"0", "2", "3", "4"}},
      {"remove the only item",
       1,
       [](CFolderDoc& d) { return titleNumber(d.RemoveItem(0)); },
       0,
       {{1, 1}},
       {}},
      {"delete 1 of 5",
       5,
       [](CFolderDoc& d) { return d.DeleteItem(1), 0; },
       0,
       {{2, 5}, {2, 4}},
       {"0", "2", "3", "4"}},
      {"move 1 to 4 of 6",
       6,
       [](CFolderDoc& d) { return d.MoveItem(1, 4); },
       3,
       {{2, 5}, {2, 5}},
       {"0", "2", "3", "1", "4", "5"}},
      {"move 4 to 1 of 6",
       6,
       [](CFolderDoc& d) { return d.MoveItem(4, 1); },
       1,
       {{2, 5}, {2, 5}},
       {"0", "4", "1", "2", "3", "5"}},
      {"move 2 to -1 of 6",
       6,
       [](CFolderDoc& d) { return d.MoveItem(2, -1); },
       5,
       {{3, 6}, {3, 6}},
       {"0", "1", "3", "4", "5", "2"}},
      {"move 0 to 5 of 6",
       6,
       [](CFolderDoc& d) { return d.MoveItem(0, 5); },
       4,
       {{1, 6}, {1, 6}},
       {"1", "2", "3", "4", "0", "5"}},
      {"copy 0 to -1 of 3",
       3,
       [](CFolderDoc& d) { return d.CopyItem(0, -1); },
       3,
       {{4, 0}},
       {"0", "1", "2", "0"}},
      {"copy 2 to 0 of 3",
       3,
       [](CFolderDoc& d) { return d.CopyItem(2, 0); },
       0,
       {{1, 3}, {1, 4}},
       {"2", "0", "1", "2"}},
      {"add a file at 1 of 3",
       3,
       [](CFolderDoc& d) { return d.AddFile("C:\\WINDOWS\\CLOCK.EXE", 1); },
       1,
       {{2, 3}, {2, 4}},
       {"0", "clock.exe", "1", "2"}},
      {"add a file at 9 of 3",
       3,
       [](CFolderDoc& d) { return d.AddFile("C:\\WINDOWS\\CLOCK.EXE", 9); },
       3,
       {{4, 0}},
       {"0", "1", "2", "clock.exe"}},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps hints, titles and the modified flag from leaking into the
    // next.
    Folder folder(c.count);
    EXPECT_EQ(c.op(folder.doc), c.result) << c.name;
    EXPECT_EQ(folder.view.hints, c.hints) << c.name;
    EXPECT_EQ(folder.titles(), c.titles) << c.name;
    EXPECT_TRUE(folder.doc.IsModified()) << c.name;
  }
}

// Standing still follows from the way targets are counted: in front of item 3 is where item 2
// already is, so moving 2 to 3 equals moving 2 to 2. The last of six items likewise stays put for
// -1 and 6.
TEST(CFolderDoc, OutOfRangeAndStandingStillChangeNothing) {
  struct Case {
    const char* name;
    int count;
    // Each operation is brought down to -1 for "nothing done". The delete and update cases return
    // that -1 themselves, so for them only the hints, titles and flag tell anything.
    std::function<int(CFolderDoc&)> op;
  } cases[] = {
      {"remove 5 of 5", 5, [](CFolderDoc& d) { return titleNumber(d.RemoveItem(5)); }},
      {"remove -1", 5, [](CFolderDoc& d) { return titleNumber(d.RemoveItem(-1)); }},
      {"delete 5 of 5", 5, [](CFolderDoc& d) { return d.DeleteItem(5), -1; }},
      {"get -1", 5, [](CFolderDoc& d) { return d.GetItem(-1) ? 0 : -1; }},
      {"get 5 of 5", 5, [](CFolderDoc& d) { return d.GetItem(5) ? 0 : -1; }},
      {"update 5 of 5", 5, [](CFolderDoc& d) { return d.UpdateItem(5), -1; }},
      {"move 2 to 3", 6, [](CFolderDoc& d) { return d.MoveItem(2, 3); }},
      {"move 2 to 2", 6, [](CFolderDoc& d) { return d.MoveItem(2, 2); }},
      {"move the last to -1", 6, [](CFolderDoc& d) { return d.MoveItem(5, -1); }},
      {"move the last to 6", 6, [](CFolderDoc& d) { return d.MoveItem(5, 6); }},
      {"move 6 of 6", 6, [](CFolderDoc& d) { return d.MoveItem(6, 0); }},
      {"copy 3 of 3", 3, [](CFolderDoc& d) { return d.CopyItem(3, 0); }},
      {"copy -1", 3, [](CFolderDoc& d) { return d.CopyItem(-1, 0); }},
  };
  for (const Case& c : cases) {
    Folder folder(c.count);
    std::vector<std::string> before = folder.titles();
    EXPECT_EQ(c.op(folder.doc), -1) << c.name;
    EXPECT_TRUE(folder.view.hints.empty()) << c.name;
    EXPECT_EQ(folder.titles(), before) << c.name;
    EXPECT_FALSE(folder.doc.IsModified()) << c.name;
  }
}

// Index 2 is reported as item 3 with a last of 0. The flag stays clear, so code that edits an
// item's fields must mark the folder modified itself.
TEST(CFolderDoc, UpdateItemTellsTheViewsButLeavesTheFlag) {
  Folder folder(5);
  folder.doc.UpdateItem(2);
  EXPECT_EQ(folder.view.hints, (std::vector<Hint>{{3, 0}}));
  EXPECT_FALSE(folder.doc.IsModified());
}

TEST(CFolderDoc, CopyIsANewItemWithItsOwnEmptyIconCache) {
  Folder folder(3);
  CFolderItem* source = folder.doc.GetItem(0);
  source->m_strCommandLine = "SOL.EXE";
  source->m_nReserved = 5;
  // An invented handle that is only compared, never drawn with.
  source->m_hIcon = reinterpret_cast<HICON>(0x77);
  ASSERT_EQ(folder.doc.CopyItem(0, -1), 3);
  CFolderItem* copy = folder.doc.GetItem(3);
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->m_strCommandLine, "SOL.EXE");
  EXPECT_EQ(copy->m_nReserved, 5);
  EXPECT_EQ(copy->m_hIcon, nullptr);
  EXPECT_EQ(source->m_hIcon, reinterpret_cast<HICON>(0x77));
  // Cleared while the folder still holds the item, so the invented handle is gone before the item
  // is destroyed.
  source->m_hIcon = nullptr;
}

// A folder that counts the calls reaching its overridable list operations.
class CCountingDoc : public CFolderDoc {
 public:
  // The qualified call runs the base version; an unqualified one would call this override again
  // without end.
  int InsertItem(CFolderItem* pItem, int nIndex) override {
    ++m_nInserts;
    return CFolderDoc::InsertItem(pItem, nIndex);
  }
  int AppendItem(CFolderItem* pItem) override {
    ++m_nAppends;
    return CFolderDoc::AppendItem(pItem);
  }
  CFolderItem* RemoveItem(int nIndex) override {
    ++m_nRemoves;
    return CFolderDoc::RemoveItem(nIndex);
  }
  int m_nInserts = 0, m_nAppends = 0, m_nRemoves = 0;
};

TEST(CFolderDoc, OperationsCallEachOtherThroughTheVirtualTable) {
  CCountingDoc doc;
  doc.AddFile("C:\\A.TXT", -1);  // InsertItem, which appends
  doc.CopyItem(0, 0);            // InsertItem
  // The copy went in front at index 0, so index 1 is the original item and the copy is what
  // remains.
  doc.DeleteItem(1);             // RemoveItem
  EXPECT_EQ(doc.m_nInserts, 2);
  EXPECT_EQ(doc.m_nAppends, 1);
  EXPECT_EQ(doc.m_nRemoves, 1);
  EXPECT_EQ(doc.GetItemCount(), 1);
}

TEST(CFolderDoc, IsCreatedDynamically) {
  // CreateObject returns null for a class without dynamic creation, which the next check would
  // catch.
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CFolderDoc)->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDocument)));
}

TEST(CFolderDoc, AFullFolderTakesNoMoreItems) {
  CFolderDoc doc;
  // Filled directly so that the flag is still clear when the refused operations are checked
  // against it.
  for (int i = 0; i < CFolderDoc::kMaxItems; ++i) doc.m_items.Add(new CFolderItem);
  EXPECT_EQ(doc.AppendItem(new CFolderItem), -1);
  EXPECT_EQ(doc.InsertItem(new CFolderItem, 0), -1);
  EXPECT_EQ(doc.AddFile("C:\\A.TXT", 0), -1);
  EXPECT_EQ(doc.CopyItem(0, 0), -1);
  EXPECT_EQ(doc.GetItemCount(), CFolderDoc::kMaxItems);
  EXPECT_FALSE(doc.IsModified());
  // The count follows four signature bytes and the single length byte of an empty reserved string,
  // hence offset 5.
  EXPECT_EQ(storedBytes(doc).substr(5, 2), word(32767));
  doc.m_items.Add(new CFolderItem);  // past the list operations: the file refuses it
  // Stays -1 if nothing is thrown, so a store that wrongly succeeds fails the check at the end.
  int cause = -1;
  try {
    storedBytes(doc);
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    // The exception is thrown by pointer and must be released here, after its cause has been read.
    e->Delete();
  }
  EXPECT_EQ(cause, CArchiveException::generic);
}

// The length is given because the text holds zero bytes; without it the string would end after
// "PLMD". The seven bytes are the signature, an empty counted string and a zero count word.
const std::string kEmptyFolder("PLMD\0\0\0", 7);

TEST(CFolderDoc, EmptyFolderIsSevenBytes) {
  CFolderDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(storedBytes(doc), kEmptyFolder);
  CFolderDoc back;
  loadBytes(back, kEmptyFolder);
  EXPECT_EQ(back.GetItemCount(), 0);
  EXPECT_EQ(back.m_strReserved, "");
}

TEST(CFolderDoc, ItemRecordsFollowTheCountInListOrder) {
  Folder folder(2);
  std::string expected = "PLMD" + counted("") + word(2);
  // Each item is stored on its own for comparison, so this checks only that bare records follow
  // the count with nothing in between; the record layout is tested with CFolderItem.
  for (int i = 0; i < 2; ++i) expected += storedBytes(*folder.doc.GetItem(i));
  EXPECT_EQ(storedBytes(folder.doc), expected);
}

std::string record(const std::string& title) {
  CFolderItem item;
  item.m_strTitle = CString(title);
  return storedBytes(item);
}

// Opening a file as File Open does it: a failed load leaves a new, empty, untitled folder.
TEST(CFolderDoc, DamagedFilesLeaveAnEmptyUntitledFolder) {
  struct Case {
    const char* name;
    std::string bytes;
    // A stored count of -1 loads as an empty folder without an error, and bytes after the last
    // counted record are ignored.
    int items;  // -1: the load fails
  } cases[] = {
      {"wrong signature", "PLMX" + counted("") + word(0), -1},
      {"lower-case signature", "plmd" + counted("") + word(0), -1},
      {"three bytes", "PLM", -1},
      {"nothing", "", -1},
      {"no count", "PLMD" + counted(""), -1},
      {"half a count", "PLMD" + counted("") + "\x01", -1},
      {"count -1", "PLMD" + counted("") + word(-1), 0},
      {"count 3 with two records", "PLMD" + counted("") + word(3) + record("a") + record("b"), -1},
      {"a cut record", "PLMD" + counted("") + word(1) + record("a").substr(0, 4), -1},
      {"extra bytes", "PLMD" + counted("") + word(2) + record("a") + record("b") + "trailing", 2},
  };
  for (const Case& c : cases) {
    testsupport::writeFile(hostOf("C:\\DAMAGED.FOL"), c.bytes);
    BoxRecorder boxes;
    // Two old items and an old path are in place beforehand, to show that the load replaces both.
    Folder folder(2);
    folder.doc.SetPathName("C:\\OLD.FOL");
    EXPECT_EQ(folder.doc.OpenInPlace("C:\\DAMAGED.FOL"), c.items >= 0) << c.name;
    // The views get exactly one whole-list hint, whether the load succeeds or fails.
    EXPECT_EQ(folder.view.hints, (std::vector<Hint>{{-1, -1}})) << c.name;
    EXPECT_FALSE(folder.doc.IsModified()) << c.name;
    if (c.items < 0) {
      EXPECT_EQ(boxes.texts, std::vector<std::string>{"Unexpected file format."}) << c.name;
      EXPECT_EQ(boxes.styles, std::vector<UINT>{MB_OK | MB_ICONEXCLAMATION}) << c.name;
      // With a count of 3 and two records, the two good records must not stay behind either.
      EXPECT_EQ(folder.doc.GetItemCount(), 0) << c.name;
      EXPECT_EQ(folder.doc.GetTitle(), "Untitled") << c.name;
      // If the old path remained, a later save could write the empty folder over C:\OLD.FOL.
      EXPECT_EQ(folder.doc.GetPathName(), "") << c.name;
    } else {
      EXPECT_TRUE(boxes.texts.empty()) << c.name;
      EXPECT_EQ(folder.doc.GetItemCount(), c.items) << c.name;
      EXPECT_EQ(folder.doc.GetPathName(), "C:\\DAMAGED.FOL") << c.name;
    }
  }
}

// Unlike a damaged file, a missing one fails before the folder is emptied, so items stay and the
// views hear nothing.
TEST(CFolderDoc, AFileThatCannotBeOpenedKeepsTheFolder) {
  BoxRecorder boxes;
  Folder folder(2);
  EXPECT_FALSE(folder.doc.OpenInPlace("C:\\NOT THERE.FOL"));
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"C:\\NOT THERE.FOL was not found."});
  EXPECT_EQ(folder.titles(), (std::vector<std::string>{"0", "1"}));
  EXPECT_TRUE(folder.view.hints.empty());
}

TEST(CFolderDoc, ExtraBytesAreDroppedOnTheNextSave) {
  std::string clean = "PLMD" + counted("") + word(1) + record("a");
  testsupport::writeFile(hostOf("C:\\EXTRA.FOL"), clean + "trailing");
  CFolderDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument("C:\\EXTRA.FOL"));
  ASSERT_TRUE(doc.OnSaveDocument("C:\\EXTRA.FOL"));
  EXPECT_EQ(testsupport::readFile(hostOf("C:\\EXTRA.FOL")), clean);
}

// The reserved string belongs to the document and not to its list: OnNewDocument drops the items
// but keeps the string, so it also ends up in the next new folder's file. The byte above 0x7F
// shows that the text passes through unconverted.
TEST(CFolderDoc, ReservedStringSurvivesLoadSaveAndFileNew) {
  std::string file = "PLMD" + counted("Reserved \xe9") + word(1) + record("a");
  testsupport::writeFile(hostOf("C:\\RESERVED.FOL"), file);
  CFolderDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument("C:\\RESERVED.FOL"));
  EXPECT_EQ(doc.m_strReserved, "Reserved \xe9");
  ASSERT_TRUE(doc.OnSaveDocument("C:\\RESAVED.FOL"));
  EXPECT_EQ(testsupport::readFile(hostOf("C:\\RESAVED.FOL")), file);

  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.GetItemCount(), 0);
  ASSERT_TRUE(doc.OnSaveDocument("C:\\NEW.FOL"));
  EXPECT_EQ(testsupport::readFile(hostOf("C:\\NEW.FOL")), "PLMD" + counted("Reserved \xe9") + word(0));
}

// The first item can be stored and the second cannot, since its 70000 characters exceed the 65535
// a length word can express. The failure thus comes in the middle of storing, yet the file on disk
// must keep its earlier bytes and the folder must still count as modified.
TEST(CFolderDoc, ARecordThatCannotBeWrittenKeepsTheOldFile) {
  testsupport::writeFile(hostOf("C:\\KEEP.FOL"), kEmptyFolder);
  BoxRecorder boxes;
  CFolderDoc doc;
  doc.AppendItem(newItem("fine"));
  doc.AppendItem(newItem(std::string(70000, 'x')));  // more than a counted string holds
  EXPECT_FALSE(doc.OnSaveDocument("C:\\KEEP.FOL"));
  EXPECT_EQ(testsupport::readFile(hostOf("C:\\KEEP.FOL")), kEmptyFolder);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Failed to save document."});
  EXPECT_TRUE(doc.IsModified());
}

// DeleteContents sends no hint, so whoever calls it has to bring the views up to date.
TEST(CFolderDoc, DeleteContentsEmptiesTheListSilently) {
  Folder folder(3);
  folder.doc.m_strReserved = "stays";
  folder.doc.DeleteContents();
  EXPECT_EQ(folder.doc.GetItemCount(), 0);
  EXPECT_EQ(folder.doc.m_strReserved, "stays");
  EXPECT_TRUE(folder.view.hints.empty());
  EXPECT_FALSE(folder.doc.IsModified());
}

}  // namespace
