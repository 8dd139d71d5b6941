// The open and save dialogs driven as the user drives them: typed paths, relative names,
// patterns, directories and drives, the types and drives combos, the lists, the checks the flags
// ask for, and the answer a file dialog handler gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "commdlg/automation.h"
#include "commdlg/commdlg.h"
#include "host/environment.h"
#include "tests/support/message_pump.h"
#include "tests/support/support.h"
#include "user/automation.h"
#include "user/user.h"

namespace {

namespace ua = user::automation;

// Reads a control's entries by index while the dialog is up. One loop serves list boxes and combos
// because their messages come in matching pairs. If the count message fails it returns a negative
// number, so the loop never runs and the result is empty.
std::vector<std::string> listEntries(HWND hDlg, int id, bool combo = false) {
  std::vector<std::string> out;
  int n = static_cast<int>(SendDlgItemMessage(hDlg, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[260] = {0};
    // Neither message takes a buffer size, so an entry must fit in 260 bytes with its terminator.
    SendDlgItemMessage(hDlg, id, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    out.push_back(text);
  }
  return out;
}

// Unlike the list messages, this call is given the buffer size, so a longer text is cut to 259
// characters.
std::string itemText(HWND hDlg, int id) {
  char text[260] = {0};
  GetDlgItemText(hDlg, id, text, sizeof text);
  return text;
}

// What the dialog showed after the last step, and how it ended.
struct Outcome {
  BOOL chosen = FALSE;
  std::string path;       // lpstrFile after a choice
  std::string directory;  // the directory line
  std::string name;       // the file name edit
  // The file list in display order, read after the last step like the two texts above.
  std::vector<std::string> files;
  std::vector<testsupport::Box> boxes;
};

// Gives each test the same small tree: two .FOL files, one .TXT and a subdirectory with its own
// .FOL on C:, and a second drive D: holding one file. The expected lists below depend on exactly
// these files, so adding one here changes them.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string c = *host::toHostPath("C:\\") + "/";
    std::filesystem::create_directories(c + "FOLDERS/SUB");
    for (const char* f : {"FOLDERS/A.FOL", "FOLDERS/B.FOL", "FOLDERS/NOTES.TXT", "FOLDERS/SUB/C.FOL"})
      testsupport::writeFile(c + f, "x");
    const std::string d = testsupport::makeTempDir("drive-d");
    testsupport::writeFile(d + "/X.FOL", "x");
    // The link named "d:" is what maps the drive. This overload throws if the link already exists,
    // so setup needs a root that has no D: yet.
    std::filesystem::create_symlink(d, host::rootDirectory() + "/dosdevices/d:");
    // Relative names such as "b.fol" and dialogs opened without a path start from here.
    host::setCurrentDosDirectory("C:\\FOLDERS");
  }

  // Runs a dialog (once it has ended, what the handler does is too late and changes nothing, so
  // it goes on regardless); each step types its text into the file name and presses OK (a step of "#n"
  // picks type n, "@x" drive x, "=n" double-clicks file n); message boxes get `answers`.
  Outcome run(bool save, const std::vector<std::string>& steps, DWORD flags = OFN_HIDEREADONLY,
              std::vector<int> answers = {}) {
    // The handler fills this in by reference while the modal call below is running, so it is
    // complete when that call returns.
    Outcome out;
    testsupport::BoxAnswers boxes(answers);
    ua::ScopedDialogHandler handler([&](HWND hDlg) {
      for (const std::string& step : steps) {
        if (step[0] == '#') {
          // A single digit counted from 0, so "#1" picks the second type, Text, and leaves "*.txt"
          // in the name edit.
          ua::selectListEntry(hDlg, cmb1, step[1] - '0');
        } else if (step[0] == '@') {
          // The combo lists drives in lower case and the comparison is exact, so the step must be
          // "@d", not "@D". A letter that isn't listed selects nothing.
          auto drives = listEntries(hDlg, cmb2, true);
          for (std::size_t i = 0; i < drives.size(); ++i)
            if (drives[i][0] == step[1]) ua::selectListEntry(hDlg, cmb2, static_cast<int>(i));
        } else if (step[0] == '=') {
          // Also counted from 0: with a.fol and b.fol listed, "=1" opens b.fol.
          ua::selectListEntry(hDlg, lst1, step[1] - '0', false, true);
        } else {
          ua::setControlText(hDlg, edt1, step);
          ua::pressButton(hDlg, IDOK);
        }
        // Lets the dialog act on what the step set off, so that the next step and the readings
        // below see its result.
        ua::processDialogMessages(hDlg);
      }
      out.directory = itemText(hDlg, stc1);
      out.name = itemText(hDlg, edt1);
      out.files = listEntries(hDlg, lst1);
      // A dialog that refused the steps, or only changed its directory or pattern, is still open
      // here. Without this Cancel the modal call would go on waiting.
      ua::pressButton(hDlg, IDCANCEL);
    });
    // Starts empty so that no name is proposed; the table also expects it to be still empty when
    // nothing was chosen.
    char file[260] = "";
    OPENFILENAME ofn;
    ofn.lStructSize = sizeof ofn;
    // Pairs of a label and its pattern. The literal's own terminator supplies the second NUL that
    // ends the list.
    ofn.lpstrFilter = "Folders (*.fol)\0*.fol\0Text (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";
    // Counted from 1, unlike the "#n" steps, so this is the Folders type.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    // Given without the dot; typing "a" then yields A.FOL.
    ofn.lpstrDefExt = "fol";
    ofn.Flags = flags;
    out.chosen = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    out.path = file;
    out.boxes = boxes.boxes;
    return out;
  }
};

// The controls exist only while the dialog runs, so the handler copies the lists out and they are
// compared after the call returns.
TEST_F(FileDialogTest, ShowsTheCurrentDirectoryTheChosenTypeAndTheDrives) {
  std::vector<std::string> types, drives, directories;
  ua::ScopedDialogHandler handler([&](HWND hDlg) {
    types = listEntries(hDlg, cmb1, true);
    drives = listEntries(hDlg, cmb2, true);
    directories = listEntries(hDlg, lst2);
    EXPECT_EQ(itemText(hDlg, edt1), "*.fol");
    EXPECT_EQ(itemText(hDlg, stc1), "c:\\folders");
    EXPECT_EQ(listEntries(hDlg, lst1), (std::vector<std::string>{"a.fol", "b.fol"}));
    char caption[64];
    GetWindowText(hDlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "Open");
    ua::pressButton(hDlg, IDCANCEL);
  });
  char file[260] = "";
  OPENFILENAME ofn;
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = "Folders (*.fol)\0*.fol\0All Files (*.*)\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  EXPECT_FALSE(GetOpenFileName(&ofn));
  // Zero after a FALSE result means the user cancelled; a real failure leaves a nonzero code.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(types, (std::vector<std::string>{"Folders (*.fol)", "All Files (*.*)"}));
  // SetUp maps only d:, so the test environment has to provide c: and z:.
  EXPECT_EQ(drives, (std::vector<std::string>{"c:", "d:", "z:"}));
  // Each level is indented by two more spaces: the root, the open directory, then its
  // subdirectories.
  EXPECT_EQ(directories, (std::vector<std::string>{"c:\\", "  folders", "    sub"}));
  EXPECT_EQ(host::currentDosDirectory(), "C:\\FOLDERS");
}

// One row of the table below. The defaults let a row name only what matters to it, but designated
// initializers must follow the order of declaration, so moving a member means reordering the rows.
struct Case {
  const char* name = "";
  bool save = false;
  std::vector<std::string> steps = {};
  DWORD flags = 0;
  std::vector<int> answers = {};
  std::string path = {};  // the choice; empty when the dialog stays
  // Compared, like the file list, only when no choice is expected.
  std::string directory = {}, typed = {};
  std::vector<std::string> files = {};
  std::string box = {};  // the text of the one box, if any
};

TEST_F(FileDialogTest, TypedPathsPatternsAndDrives) {
  const DWORD open = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
  const DWORD save = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  // The list as it stands when a refused name leaves the dialog where it was.
  const std::vector<std::string> here{"a.fol", "b.fol"};
  const Case cases[] = {
      {.name = "a full DOS path",
       .steps = {"C:\\FOLDERS\\A.FOL"},
       .flags = open,
       .path = "C:\\FOLDERS\\A.FOL"},
      {.name = "a relative name", .steps = {"b.fol"}, .flags = open, .path = "C:\\FOLDERS\\B.FOL"},
      {.name = "forward slashes and lower case",
       .steps = {"c:/folders/sub/c.fol"},
       .flags = open,
       .path = "C:\\FOLDERS\\SUB\\C.FOL"},
      {.name = "a name without extension takes the default",
       .steps = {"a"},
       .flags = open,
       .path = "C:\\FOLDERS\\A.FOL"},
      {.name = "a parent-relative path",
       .steps = {"sub\\..\\a.fol"},
       .flags = open,
       .path = "C:\\FOLDERS\\A.FOL"},
      {.name = "a pattern re-filters the list",
       .steps = {"*.txt"},
       .flags = open,
       .directory = "c:\\folders",
       .typed = "*.txt",
       .files = {"notes.txt"}},
      {.name = "two patterns",
       .steps = {"*.txt;b.*"},
       .flags = open,
       .directory = "c:\\folders",
       .typed = "*.txt;b.*",
       .files = {"b.fol", "notes.txt"}},
      {.name = "a pattern with a directory",
       .steps = {"sub\\*.fol"},
       .flags = open,
       .directory = "c:\\folders\\sub",
       .typed = "*.fol",
       .files = {"c.fol"}},
      {.name = "a directory name enters it",
       .steps = {"SUB"},
       .flags = open,
       .directory = "c:\\folders\\sub",
       .typed = "*.fol",
       .files = {"c.fol"}},
      {.name = "a drive's root",
       .steps = {"D:\\"},
       .flags = open,
       .directory = "d:\\",
       .typed = "*.fol",
       .files = {"x.fol"}},
      {.name = "a name after a drive change", .steps = {"d:\\", "x.fol"}, .flags = open, .path = "D:\\X.FOL"},
      {.name = "the drives combo",
       .steps = {"@d"},
       .flags = open,
       .directory = "d:\\",
       .typed = "*.fol",
       .files = {"x.fol"}},
      {.name = "the types combo",
       .steps = {"#1"},
       .flags = open,
       .directory = "c:\\folders",
       .typed = "*.txt",
       .files = {"notes.txt"}},
      {.name = "all files",
       .steps = {"#2"},
       .flags = open,
       .directory = "c:\\folders",
       .typed = "*.*",
       .files = {"a.fol", "b.fol", "notes.txt"}},
      {.name = "a double-click on a file", .steps = {"=1"}, .flags = open, .path = "C:\\FOLDERS\\B.FOL"},
      {.name = "a missing file must exist",
       .steps = {"MISSING.FOL"},
       .flags = open,
       .directory = "c:\\folders",
       .typed = "MISSING.FOL",
       .files = here,
       .box = "C:\\FOLDERS\\MISSING.FOL\nFile not found.\nPlease verify the correct filename was given."},
      {.name = "a missing file may be opened without the flag",
       .steps = {"NEW.FOL"},
       .flags = OFN_HIDEREADONLY,
       .path = "C:\\FOLDERS\\NEW.FOL"},
      {.name = "a missing directory",
       .steps = {"C:\\NOPE\\A.FOL"},
       .flags = open,
       .directory = "c:\\folders",
       .typed = "C:\\NOPE\\A.FOL",
       .files = here,
       .box = "C:\\NOPE\\A.FOL\nPath does not exist.\nPlease verify the correct path was given."},
      {.name = "an unmapped drive",
       .steps = {"Q:\\A.FOL"},
       .flags = open,
       .directory = "c:\\folders",
       .typed = "Q:\\A.FOL",
       .files = here,
       .box = "Q:\\A.FOL\nPath does not exist.\nPlease verify the correct path was given."},
      {.name = "save as a new name",
       .save = true,
       .steps = {"new"},
       .flags = save,
       .path = "C:\\FOLDERS\\NEW.FOL"},
      {.name = "replace: no stays",
       .save = true,
       .steps = {"a.fol"},
       .flags = save,
       .answers = {IDNO},
       .directory = "c:\\folders",
       .typed = "a.fol",
       .files = here,
       .box = "C:\\FOLDERS\\A.FOL already exists.\nDo you want to replace it?"},
      {.name = "replace: yes",
       .save = true,
       .steps = {"a.fol"},
       .flags = save,
       .answers = {IDYES},
       .path = "C:\\FOLDERS\\A.FOL",
       .box = "C:\\FOLDERS\\A.FOL already exists.\nDo you want to replace it?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An accepted choice moves the current directory. The row that picks C:\FOLDERS\SUB\C.FOL
    // would otherwise leave the next row's "a" to be looked up in SUB.
    host::setCurrentDosDirectory("C:\\FOLDERS");
    Outcome out = run(c.save, c.steps, c.flags, c.answers);
    // An empty path doubles as the expectation that the dialog was cancelled.
    EXPECT_EQ(out.chosen, c.path.empty() ? FALSE : TRUE);
    EXPECT_EQ(out.path, c.path);
    // After a choice the dialog has already ended, so what the handler read from its controls is
    // not checked.
    if (c.path.empty()) {
      EXPECT_EQ(out.directory, c.directory);
      EXPECT_EQ(out.name, c.typed);
      EXPECT_EQ(out.files, c.files);
    }
    // Must be an ASSERT because boxes[0] is read next. It ends the whole test, so a wrong count
    // also skips the rows that follow.
    ASSERT_EQ(out.boxes.size(), c.box.empty() ? 0u : 1u) << (out.boxes.empty() ? "" : out.boxes[0].text);
    if (!c.box.empty()) {
      EXPECT_EQ(out.boxes[0].text, c.box);
      // A box carries the caption of the dialog that raised it.
      EXPECT_EQ(out.boxes[0].caption, c.save ? "Save As" : "Open");
    }
  }
}

// Entering SUB and then cancelling must undo the move, while choosing a file there keeps it. With
// OFN_NOCHANGEDIR even a successful choice restores the old directory.
TEST_F(FileDialogTest, CancelPutsTheCurrentDirectoryBackAndOkKeepsTheChosenOne) {
  EXPECT_FALSE(run(false, {"sub"}).chosen);
  EXPECT_EQ(host::currentDosDirectory(), "C:\\FOLDERS");
  EXPECT_TRUE(run(false, {"sub\\c.fol"}).chosen);
  EXPECT_EQ(host::currentDosDirectory(), "C:\\FOLDERS\\SUB");
  // The previous choice left the current directory in SUB, where "sub\c.fol" would not be found.
  host::setCurrentDosDirectory("C:\\FOLDERS");
  EXPECT_TRUE(run(false, {"sub\\c.fol"}, OFN_NOCHANGEDIR).chosen);
  EXPECT_EQ(host::currentDosDirectory(), "C:\\FOLDERS");
}

TEST_F(FileDialogTest, TheResultGivesTheNameAndExtensionOffsets) {
  // A path ending in a backslash proposes a directory and no name, so the dialog opens in SUB
  // instead of the current directory.
  char file[260] = "C:\\FOLDERS\\SUB\\";
  char title[64] = "";
  ua::ScopedDialogHandler handler([&](HWND hDlg) {
    EXPECT_EQ(itemText(hDlg, stc1), "c:\\folders\\sub");
    ua::selectListEntry(hDlg, lst1, 0);
    ua::pressButton(hDlg, IDOK);
  });
  OPENFILENAME ofn;
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = "Folders\0*.fol\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_STREQ(file, "C:\\FOLDERS\\SUB\\C.FOL");
  EXPECT_STREQ(title, "C.FOL");
  // "C:\" is 3 characters, "FOLDERS\" 8 and "SUB\" 4, so the name starts at 15. The dot is at 16
  // and the extension begins just after it, at 17.
  EXPECT_EQ(ofn.nFileOffset, 15);
  EXPECT_EQ(ofn.nFileExtension, 17);
  EXPECT_EQ(ofn.nFilterIndex, 1u);
}

TEST_F(FileDialogTest, AProposedPatternFiltersTheList) {
  std::vector<std::string> files;
  std::string directory;
  ua::ScopedDialogHandler handler([&](HWND hDlg) {
    files = listEntries(hDlg, lst1);
    directory = itemText(hDlg, stc1);
    ua::pressButton(hDlg, IDCANCEL);
  });
  // The pattern in the proposed name takes precedence over the type's "*.fol", and its directory
  // part decides where the dialog opens.
  char file[260] = "C:\\FOLDERS\\*.TXT";
  OPENFILENAME ofn;
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = "Folders\0*.fol\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  // Moved away from FOLDERS so that the directory seen in the dialog can only have come from the
  // proposed path.
  host::setCurrentDosDirectory("C:\\");
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(directory, "c:\\folders");
  EXPECT_EQ(files, std::vector<std::string>{"notes.txt"});
}

// The choice itself is valid, but the full path does not fit in the caller's 8 bytes, so the call
// fails after OK rather than cutting the path short.
TEST_F(FileDialogTest, ABufferTooSmallIsAnError) {
  ua::ScopedDialogHandler handler([&](HWND hDlg) {
    ua::setControlText(hDlg, edt1, "C:\\FOLDERS\\A.FOL");
    ua::pressButton(hDlg, IDOK);
  });
  char file[8] = "";
  OPENFILENAME ofn;
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  // On this error the buffer's start holds the size needed: 16 characters of "C:\FOLDERS\A.FOL"
  // plus the terminator. A value of 17 fits in the first byte.
  EXPECT_EQ(static_cast<unsigned char>(file[0]), 17);
}

TEST_F(FileDialogTest, AFileDialogHandlerAnswersAsTheUserWould) {
  commdlg::automation::FileDialogRequest seen;
  // This handler is not scoped: it captures `seen` by reference and stays installed until
  // replaced, so the previous one is kept and put back at the end.
  auto previous =
      commdlg::automation::setFileDialogHandler([&](const commdlg::automation::FileDialogRequest& r) {
        seen = r;
        // Relative, so it goes through the same lookup as typed text and comes back as a full path
        // under C:\FOLDERS.
        return std::optional<std::string>("sub\\c.fol");
      });
  char file[260] = "B.FOL";
  OPENFILENAME ofn;
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = "Folders (*.fol)\0*.fol\0All Files (*.*)\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = "Browse";
  ofn.Flags = OFN_FILEMUSTEXIST;
  EXPECT_TRUE(GetOpenFileName(&ofn));
  EXPECT_STREQ(file, "C:\\FOLDERS\\SUB\\C.FOL");
  EXPECT_EQ(seen.title, "Browse");
  // The request shows each NUL of the filter as a bar, so the two that end the list appear as
  // "||".
  EXPECT_EQ(seen.filter, "Folders (*.fol)|*.fol|All Files (*.*)|*.*||");
  EXPECT_EQ(seen.fileName, "B.FOL");
  EXPECT_TRUE(seen.open);
  // A path the dialog refuses leaves it cancelled, not waiting.
  testsupport::BoxAnswers boxes;
  // Replaces the first handler while `ofn` is reused, so OFN_FILEMUSTEXIST still applies and the
  // missing name is refused with one message box.
  commdlg::automation::setFileDialogHandler(
      [](const auto&) { return std::optional<std::string>("NONE.FOL"); });
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(boxes.boxes.size(), 1u);
  commdlg::automation::setFileDialogHandler(previous);
}

}  // namespace
