// CFolderItem: command-line split, path rules, the stored record and copying.
#include "pelmora/model/CFolderItem.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/pelmora/model/folder_files.h"

using namespace modeltest;

namespace {

TEST(CFolderItem, NewItemHasNoIconAndEmptyFields) {
  CFolderItem item;
  EXPECT_EQ(item.m_hIcon, nullptr);
  EXPECT_EQ(item.m_nReserved, 0);
  EXPECT_EQ(item.m_nIconIndex, -1);
  EXPECT_TRUE(item.m_strTitle.IsEmpty() && item.m_strCommandLine.IsEmpty() && item.m_strDirectory.IsEmpty() &&
              item.m_strIconFile.IsEmpty());
  // Both checks depend on the class being declared serializable with schema 1.
  EXPECT_TRUE(item.IsSerializable());
  EXPECT_EQ(RUNTIME_CLASS(CFolderItem)->m_wSchema, 1u);
}

// Only the first blank is consumed, so a second one stays at the front of the parameters. Quoting
// plays no part, and a path with a blank in it is cut there. With a blank at position 0 the
// program is the whole line, while the parameters are still what follows that blank.
TEST(CFolderItem, CommandLineSplitsAtTheFirstBlank) {
  struct Case {
    const char *line, *program, *parameters;
  } cases[] = {
      {"NOTEPAD.EXE README.TXT", "NOTEPAD.EXE", "README.TXT"},
      {"NOTEPAD.EXE  README.TXT", "NOTEPAD.EXE", " README.TXT"},
      {"NOTEPAD.EXE", "NOTEPAD.EXE", ""},
      {" NOTEPAD.EXE README.TXT", " NOTEPAD.EXE README.TXT", "NOTEPAD.EXE README.TXT"},
      {"", "", ""},
      {"WRITE.EXE ", "WRITE.EXE", ""},
      {"C:\\MY APPS\\X.EXE", "C:\\MY", "APPS\\X.EXE"},
  };
  for (const Case& c : cases) {
    CFolderItem item;
    item.m_strCommandLine = c.line;
    EXPECT_EQ(item.GetProgram(), c.program) << c.line;
    EXPECT_EQ(item.GetParameters(), c.parameters) << c.line;
  }
}

// The title is the lower-cased part after the last backslash, slash or colon, and the command is
// the whole path in upper case; both conversions cover accented letters, as 0xE9 becomes 0xC9. The
// directory keeps its case and loses trailing backslashes, except at a root such as A:\, while a
// forward slash or a drive colon stays.
TEST(CFolderItem, PathRulesGiveTitleCommandAndDirectory) {
  struct Case {
    const char *path, *title, *command, *directory;
  } cases[] = {
      {"C:\\Windows\\Notepad.exe", "notepad.exe", "C:\\WINDOWS\\NOTEPAD.EXE", "C:\\Windows"},
      {"A:\\SETUP.EXE", "setup.exe", "A:\\SETUP.EXE", "A:\\"},
      {"README.TXT", "readme.txt", "README.TXT", ""},
      {"C:\\WINDOWS\\\\WIN.INI", "win.ini", "C:\\WINDOWS\\\\WIN.INI", "C:\\WINDOWS"},
      {"C:\\Caf\xe9\\Men\xfc.Txt", "men\xfc.txt", "C:\\CAF\xc9\\MEN\xdc.TXT", "C:\\Caf\xe9"},
      {"c:/apps/tool.exe", "tool.exe", "C:/APPS/TOOL.EXE", "c:/apps/"},
      {"D:NOTES", "notes", "D:NOTES", "D:"},
      {"C:\\DATA.V2\\MAKEFILE", "makefile", "C:\\DATA.V2\\MAKEFILE", "C:\\DATA.V2"},
      {"\\GAMES\\SOL.EXE", "sol.exe", "\\GAMES\\SOL.EXE", "\\GAMES"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CFolderItem::TitleFromPath(c.path), c.title) << c.path;
    EXPECT_EQ(CFolderItem::CommandFromPath(c.path), c.command) << c.path;
    EXPECT_EQ(CFolderItem::DirectoryFromPath(c.path), c.directory) << c.path;
  }
  std::string deep = "Z:\\" + std::string(300, 'd') + "\\Tool.Exe";  // longer than a DOS path
  EXPECT_EQ(CFolderItem::TitleFromPath(deep.c_str()), "tool.exe");
  EXPECT_EQ(CFolderItem::DirectoryFromPath(deep.c_str()).str(), "Z:\\" + std::string(300, 'd'));
}

// The reserved number is reset to 0, but the icon file and index are left alone, so an icon chosen
// earlier survives a change of file.
TEST(CFolderItem, SetFromFileFillsThreeFieldsAndKeepsTheIcon) {
  CFolderItem item;
  item.m_nReserved = 9;
  item.m_strIconFile = "MORICONS.DLL";
  item.m_nIconIndex = 4;
  EXPECT_TRUE(item.SetFromFile("C:\\Windows\\Notepad.exe"));
  EXPECT_EQ(item.m_strTitle, "notepad.exe");
  EXPECT_EQ(item.m_strCommandLine, "C:\\WINDOWS\\NOTEPAD.EXE");
  EXPECT_EQ(item.m_strDirectory, "C:\\Windows");
  EXPECT_EQ(item.m_nReserved, 0);
  EXPECT_EQ(item.m_strIconFile, "MORICONS.DLL");
  EXPECT_EQ(item.m_nIconIndex, 4);
}

TEST(CFolderItem, RecordHoldsTheSixFieldsInOrder) {
  // The two lengths lie on either side of the change in the string format: 254 still fits the
  // single length byte 0xFE, while 255 needs the marker 0xFF followed by the length as a
  // low-byte-first word, FF 00.
  for (std::size_t titleLength : {254u, 255u}) {
    CFolderItem item;
    item.m_strTitle = CString(std::string(titleLength, 't'));
    item.m_strCommandLine = "EDIT.EXE";
    item.m_nReserved = 0x1234;
    item.m_strDirectory = "C:\\";
    item.m_nIconIndex = -1;
    std::string title = titleLength == 254 ? "\xFE" + std::string(254, 't')
                                           : std::string("\xFF\xFF\x00", 3) + std::string(255, 't');
    // Length bytes and texts are separate literals because a hex escape takes in every hex digit
    // after it: the E of EDIT.EXE would become part of \x08. The word 0x1234 is stored as 34 12,
    // the empty icon file as one zero byte and the index -1 as FF FF.
    EXPECT_EQ(storedBytes(item), title +
                                     "\x08"
                                     "EDIT.EXE"
                                     "\x34\x12"
                                     "\x03"
                                     "C:\\" +
                                     std::string("\x00", 1) + "\xFF\xFF")
        << titleLength;
  }
}

TEST(CFolderItem, RoundTripKeepsEveryStoredField) {
  CFolderItem item;
  item.m_strTitle = "Caf\xe9 Men\xfc";
  item.m_strCommandLine = "C:\\APPS\\CAFE.EXE /menu";
  item.m_nReserved = -12345;
  item.m_strDirectory = "C:\\APPS";
  // At 300 characters this takes the long string form, so loading is tested for both forms.
  item.m_strIconFile = CString(std::string(300, 'i'));
  item.m_nIconIndex = 7;
  item.m_hIcon = reinterpret_cast<HICON>(0x5678);
  CFolderItem back;
  loadBytes(back, storedBytes(item));
  EXPECT_EQ(back.m_strTitle, item.m_strTitle);
  EXPECT_EQ(back.m_strCommandLine, item.m_strCommandLine);
  EXPECT_EQ(back.m_nReserved, -12345);
  EXPECT_EQ(back.m_strDirectory, item.m_strDirectory);
  EXPECT_EQ(back.m_strIconFile, item.m_strIconFile);
  EXPECT_EQ(back.m_nIconIndex, 7);
  // The handle is not part of the record, so a loaded item starts without one.
  EXPECT_EQ(back.m_hIcon, nullptr);
}

TEST(CFolderItem, ACutRecordIsEndOfFile) {
  CFolderItem item;
  item.m_strTitle = "Write";
  item.m_strCommandLine = "WRITE.EXE";
  item.m_strIconFile = "WRITE.EXE";
  std::string record = storedBytes(item);
  // Cuts the record at every length from nothing to one byte short, so the end falls within each
  // field in turn; all must report endOfFile rather than load partly filled fields without an
  // error.
  for (std::size_t n = 0; n < record.size(); ++n) {
    CFolderItem back;
    // Remains -1 when no exception arrives, which makes a silent short load fail the check.
    int cause = -1;
    try {
      loadBytes(back, record.substr(0, n));
    } catch (CArchiveException* e) {
      cause = e->m_cause;
      e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::endOfFile) << n << " bytes";
  }
}

TEST(CFolderItem, CopyTakesTheFieldsButNotTheIcon) {
  CFolderItem source;
  source.m_strTitle = "Clock";
  source.m_strCommandLine = "CLOCK.EXE";
  source.m_nReserved = 3;
  source.m_strDirectory = "C:\\WINDOWS";
  source.m_strIconFile = "CLOCK.ICO";
  source.m_nIconIndex = 0;
  source.m_hIcon = reinterpret_cast<HICON>(0x1111);
  CFolderItem copy;
  // The target gets a handle of its own first, to show that assignment clears it: it belongs to
  // the old icon fields and would be wrong for the new ones.
  copy.m_hIcon = reinterpret_cast<HICON>(0x2222);
  copy = source;
  EXPECT_EQ(copy.m_strTitle, "Clock");
  EXPECT_EQ(copy.m_strCommandLine, "CLOCK.EXE");
  EXPECT_EQ(copy.m_nReserved, 3);
  EXPECT_EQ(copy.m_strDirectory, "C:\\WINDOWS");
  EXPECT_EQ(copy.m_strIconFile, "CLOCK.ICO");
  EXPECT_EQ(copy.m_nIconIndex, 0);
  EXPECT_EQ(copy.m_hIcon, nullptr);
  // Assignment must leave the source's handle in place, as the source still uses it.
  EXPECT_EQ(source.m_hIcon, reinterpret_cast<HICON>(0x1111));
}

}  // namespace
