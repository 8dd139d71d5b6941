// Splitting the list entries of a setup script into their fields.
#include <gtest/gtest.h>

#include <string>

#include "install/CAddItemEntry.h"
#include "install/CDeleteItemEntry.h"
#include "install/CFileEntry.h"
#include "install/CRegEntry.h"
#include "tests/install/script.h"

namespace {

using installtest::writeScript;

// The value is written under [Part] as Entry=value.
std::string scriptWith(const std::string& value) {
  // Values go in unescaped, so the "\\" in a row is C++ escaping for one backslash in the script.
  // A call always writes the same INSTALL.INF, so an entry has to be built from it before the next
  // call.
  return writeScript("C:\\SETUP\\INSTALL.INF", "[Part]\nEntry=" + value + "\n");
}

struct FileRow {
  const char* value;
  const char* source;
  const char* dest;
  LONG size;
  SHORT disk;
};

// Fields are counted after empty ones are dropped: ",,A,B,,7,3" leaves A, B, 7, 3, so 7 is the
// size and 3 the disk. Where the value ends early, the expected size is 0 and the disk 1.
// 2147483647 is the largest value a 32-bit signed size can hold.
const FileRow kFileRows[] = {
    {"%I\\APP.EX_,%O\\APP.EXE,512,2", "%I\\APP.EX_", "%O\\APP.EXE", 512, 2},
    {"README.TXT,%O\\README.TXT", "README.TXT", "%O\\README.TXT", 0, 1},
    {"A,,B", "A", "B", 0, 1},                  // an empty field cannot be written
    {",,A,B,,7,3", "A", "B", 7, 3},            // leading commas are skipped
    {"A,B, 42 bytes,\t-3", "A", "B", 42, -3},  // atol and atoi stop at the first non-digit
    {"A,B,many,x", "A", "B", 0, 0},            // no digits give 0, not the default
    {"A,B,2147483647,2", "A", "B", 2147483647, 2},
    {"My File.txt,C:\\Dir With Blanks\\F.TXT", "My File.txt", "C:\\Dir With Blanks\\F.TXT", 0, 1},
    {"", "", "", 0, 1},
};

TEST(FileEntry, SplitsIntoSourceDestSizeAndDisk) {
  for (const auto& row : kFileRows) {
    // All rows share the same expectations, so the trace adds the row's value to a failure
    // message.
    SCOPED_TRACE(row.value);
    std::string script = scriptWith(row.value);
    CFileEntry entry("Entry", "Part", script.c_str());
    EXPECT_EQ(entry.m_strSource, row.source);
    EXPECT_EQ(entry.m_strDest, row.dest);
    EXPECT_EQ(entry.m_lSize, row.size);
    EXPECT_EQ(entry.m_nDisk, row.disk);
  }
}

TEST(FileEntry, MissingKeyGivesDefaults) {
  std::string script = scriptWith("A,B,1,2");
  // The script does hold a complete entry, but under another key, so a lookup that ignored the key
  // would show up as A, B, 1 and 2.
  CFileEntry entry("File9", "Part", script.c_str());
  EXPECT_TRUE(entry.m_strSource.IsEmpty());
  EXPECT_TRUE(entry.m_strDest.IsEmpty());
  EXPECT_EQ(entry.m_lSize, 0);
  EXPECT_EQ(entry.m_nDisk, 1);
}

// An index of -1 means that the entry gave none, which keeps it apart from the valid index 0.
struct AddItemRow {
  const char* value;
  const char* command;
  const char* name;
  const char* icon;
  SHORT index;
  const char* dir;
};

// As with file entries, empty fields collapse: "A.EXE,A,,A.ICO,,3,C:\A,ignored" gives five fields,
// and the sixth is dropped. The index 70000 does not fit a SHORT and wraps: 70000 - 65536 = 4464.
const AddItemRow kAddItemRows[] = {
    {"%O\\APP.EXE,My App,%O\\APP.EXE", "%O\\APP.EXE", "My App", "%O\\APP.EXE", -1, ""},
    {"NOTEPAD.EXE", "NOTEPAD.EXE", "", "", -1, ""},
    {"%O\\TOOL.EXE,Tool,%O\\TOOL.EXE,0,%O", "%O\\TOOL.EXE", "Tool", "%O\\TOOL.EXE", 0, "%O"},
    {"A.EXE,A,,A.ICO,,3,C:\\A,ignored", "A.EXE", "A", "A.ICO", 3, "C:\\A"},
    {"A.EXE,Name", "A.EXE", "Name", "", -1, ""},
    {"A.EXE,A,A.ICO,70000", "A.EXE", "A", "A.ICO", 4464, ""},  // kept in 16 bits
};

TEST(AddItemEntry, SplitsAndStopsAtTheFirstMissingField) {
  for (const auto& row : kAddItemRows) {
    SCOPED_TRACE(row.value);
    std::string script = scriptWith(row.value);
    CAddItemEntry entry("Entry", "Part", script.c_str());
    EXPECT_EQ(entry.m_strCommand, row.command);
    EXPECT_EQ(entry.m_strItemName, row.name);
    EXPECT_EQ(entry.m_strIconPath, row.icon);
    EXPECT_EQ(entry.m_nIcon, row.index);
    EXPECT_EQ(entry.m_strWorkDir, row.dir);
  }
}

TEST(DeleteItemEntry, TheWholeValueIsTheName) {
  // The comma is the point of this value: the other entry types would split here, while an item
  // name has to keep it.
  std::string script = scriptWith("Read Me, Please");
  CDeleteItemEntry entry("Entry", "Part", script.c_str());
  EXPECT_EQ(entry.m_strItemName, "Read Me, Please");
}

TEST(RegEntry, KeyAndValueAndNothingMore) {
  // Macros stay as written at this stage: %O and %%1 come back unchanged, and a third field is
  // dropped.
  const struct {
    const char* value;
    const char* key;
    const char* regValue;
  } rows[] = {
      {".xyz,XyzDocument", ".xyz", "XyzDocument"},
      {"XyzDocument\\shell\\open\\command,%O\\APP.EXE %%1,extra", "XyzDocument\\shell\\open\\command",
       "%O\\APP.EXE %%1"},
      {"OnlyKey", "OnlyKey", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    std::string script = scriptWith(row.value);
    CRegEntry entry("Entry", "Part", script.c_str());
    EXPECT_EQ(entry.m_strKey, row.key);
    EXPECT_EQ(entry.m_strValue, row.regValue);
  }
}

}  // namespace
