// The setup program's model: global keys, sections and their lists read from a real script,
// the cursors, macro expansion and directory names.
#include "install/CInstallApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/CAddItemEntry.h"
#include "install/CDeleteItemEntry.h"
#include "install/CFileEntry.h"
#include "install/CRegEntry.h"
#include "install/CSetupSection.h"
#include "kernel/kernel.h"
#include "tests/install/script.h"

namespace {

using installtest::writeScript;

// Checks the setup model by reading script text through a CInstallApp and comparing the fields and
// lists it fills. Tests that need a script pass it to writeScript and hand the returned path to
// ReadParameters for the global keys, to ReadSections for the parts, or to both. The parts and
// their entries are then walked with GetFirst and GetNext pairs, whose position is kept in the
// object walked, so the first call must come before the next ones. Macro expansion and directory
// names are checked from tables of input and expected text, without a script.
const char kScript[] =
    "[Display]\n"
    "MessageBoxTitle=Tools Setup\n"
    "ReadTitle=Read Me First\n"
    "[Parameters]\n"
    "Directory=c:\\tools\xe9\n"
    "ExitRun=%O\\README.TXT\n"
    "RebootLevel=1\n"
    "SectionCount=3\n"
    "Section1=Program\n"
    "Section3=Samples\n"
    "[Program]\n"
    "Description=The program\n"
    "Directory=%O\n"
    "FileCount=3\n"
    "File1=%I\\TOOL.EX_,%O\\TOOL.EXE,1000,1\n"
    "File2=%I\\TOOL.HL_,%O\\TOOL.HLP,2000,2\n"
    "File3=%I\\README.TXT,%O\\README.TXT,7000\n"
    "AddGroup=Tools\n"
    "AddItemCount=1\n"
    "AddItem1=%O\\TOOL.EXE,Tool,%O\\TOOL.EXE,0,%O\n"
    "DeleteGroup=Old Tools\n"
    "DeleteItemCount=2\n"
    "DeleteItem1=Read Me, Please\n"
    "DeleteItem2=Tool 1.0\n"
    "RegCount=1\n"
    "Reg1=.xyz,XyzDocument\n"
    "IsOptional=2\n"
    "[Samples]\n"
    "Description=Samples\n"
    "Directory=%O\\SAMPLES\n"
    "FileCount=2\n"
    "File1=%I\\A.SMP,%O\\SAMPLES\\A.SMP,2147483647\n"
    "AddItemCount=0\n"
    "DeleteItemCount=-4\n"
    "RegCount=x\n"
    "IsOptional=1\n";

// Walks the section's own file cursor to its end, so a walk the caller had begun on the same
// section is lost. The order of the result is the order of the File keys.
std::vector<CString> fileSources(CSetupSection* section) {
  std::vector<CString> sources;
  for (CFileEntry* f = section->GetFirstFile(); f; f = section->GetNextFile())
    sources.push_back(f->m_strSource);
  return sources;
}

// A missing script is not an error: ReadSections still returns TRUE, the two titles get default
// texts, and both cursor calls give null on the empty list.
TEST(InstallApp, NoScriptGivesDefaultsAndNoSections) {
  CInstallApp app;
  app.ReadParameters("C:\\SETUP\\MISSING.INF");
  EXPECT_TRUE(app.ReadSections("C:\\SETUP\\MISSING.INF"));
  EXPECT_EQ(app.m_strMessageBoxTitle, "Application Message");
  EXPECT_EQ(app.m_strReadTitle, "Read");
  EXPECT_TRUE(app.m_strDestDir.IsEmpty());
  EXPECT_TRUE(app.m_strExitRun.IsEmpty());
  EXPECT_EQ(app.m_nRebootLevel, 0);
  EXPECT_EQ(app.GetFirstSection(), nullptr);
  EXPECT_EQ(app.GetNextSection(), nullptr);
}

TEST(InstallApp, ReadsAScriptIntoSectionsAndEntries) {
  std::string script = writeScript("C:\\SETUP\\INSTALL.INF", kScript);
  CInstallApp app;
  app.ReadParameters(script.c_str());
  ASSERT_TRUE(app.ReadSections(script.c_str()));

  EXPECT_EQ(app.m_strMessageBoxTitle, "Tools Setup");
  EXPECT_EQ(app.m_strReadTitle, "Read Me First");
  EXPECT_EQ(app.m_strDestDir, "C:\\TOOLS\xc9");  // upper-cased as ANSI, not expanded
  EXPECT_EQ(app.m_strExitRun, "%O\\README.TXT");
  EXPECT_EQ(app.m_nRebootLevel, 1);

  // Section2 is missing: two sections, in key order.
  ASSERT_EQ(app.m_sectionList.GetCount(), 2);
  // The order of these two calls matters: the first starts the walk at Program, and the second
  // moves the same cursor on to Samples.
  CSetupSection* program = app.GetFirstSection();
  CSetupSection* samples = app.GetNextSection();
  EXPECT_EQ(app.GetNextSection(), nullptr);
  ASSERT_TRUE(program && samples);

  EXPECT_EQ(program->m_strDescription, "The program");
  EXPECT_EQ(program->m_strTargetDir, "%O");
  EXPECT_EQ(program->m_strAddGroup, "Tools");
  EXPECT_EQ(program->m_strDeleteGroup, "Old Tools");
  EXPECT_EQ(fileSources(program), (std::vector<CString>{"%I\\TOOL.EX_", "%I\\TOOL.HL_", "%I\\README.TXT"}));
  // The sum of the third fields: 1000 + 2000 + 7000. File3 has no fourth field and still counts.
  EXPECT_EQ(program->m_lTotalSize, 10000);
  EXPECT_FALSE(program->m_bOptional);  // IsOptional=2 is not optional
  EXPECT_TRUE(program->m_bSelected);
  CAddItemEntry* item = program->GetFirstAddItem();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->m_strWorkDir, "%O");
  EXPECT_EQ(program->GetNextAddItem(), nullptr);
  CDeleteItemEntry* del = program->GetFirstDeleteItem();
  ASSERT_TRUE(del);
  // The whole value is the item's name: a comma in it does not split it, unlike in the File,
  // AddItem and Reg lines.
  EXPECT_EQ(del->m_strItemName, "Read Me, Please");
  ASSERT_TRUE((del = program->GetNextDeleteItem()));
  EXPECT_EQ(del->m_strItemName, "Tool 1.0");
  CRegEntry* reg = program->GetFirstRegEntry();
  ASSERT_TRUE(reg);
  EXPECT_EQ(reg->m_strKey, ".xyz");
  EXPECT_EQ(reg->m_strValue, "XyzDocument");

  // A count beyond the keys gives an entry with empty fields; counts of 0, below 0 or not a
  // number give none.
  EXPECT_EQ(fileSources(samples), (std::vector<CString>{"%I\\A.SMP", ""}));
  // File1 alone gives this sum, the largest 32-bit signed value. The empty second entry adds 0,
  // otherwise the total would wrap.
  EXPECT_EQ(samples->m_lTotalSize, 2147483647);
  EXPECT_EQ(samples->m_addItemList.GetCount(), 0);
  EXPECT_EQ(samples->m_deleteItemList.GetCount(), 0);
  EXPECT_EQ(samples->m_regList.GetCount(), 0);
  EXPECT_TRUE(samples->m_bOptional);
  EXPECT_TRUE(samples->m_strAddGroup.IsEmpty());
}

TEST(InstallApp, LongValuesAreCutAndTotalsWrap) {
  std::string longName(300, 'n');
  std::string script = writeScript("C:\\SETUP\\LONG.INF",
                                   "[Parameters]\nSectionCount=1\nSection1=Big\n"
                                   "[Big]\nDescription=" +
                                       longName +
                                       "\nFileCount=2\n"
                                       "File1=A,B,2147483647\nFile2=C,D,2\n");
  CInstallApp app;
  app.ReadSections(script.c_str());
  CSetupSection* big = app.GetFirstSection();
  ASSERT_TRUE(big);
  // Of the 300 characters 255 are kept, and the rest is dropped without an error.
  EXPECT_EQ(big->m_strDescription, CString(longName.substr(0, 255).c_str()));
  // 2147483647 + 2 is 2147483649, which less 2 to the power 32 is -2147483647.
  EXPECT_EQ(big->m_lTotalSize, -2147483647);  // 32-bit signed addition wraps
}

// Cursor rules for sections and files: before a first call the next one gives null, and past the
// end it goes on giving null until a new first call.
TEST(InstallApp, CursorsRestartAndStopAtTheEnd) {
  std::string script = writeScript("C:\\SETUP\\INSTALL.INF", kScript);
  CInstallApp app;
  app.ReadSections(script.c_str());
  EXPECT_EQ(app.GetNextSection(), nullptr);  // no walk begun yet
  CSetupSection* first = app.GetFirstSection();
  app.GetNextSection();
  EXPECT_EQ(app.GetNextSection(), nullptr);
  EXPECT_EQ(app.GetNextSection(), nullptr);
  EXPECT_EQ(app.GetFirstSection(), first);  // a new walk starts at the head again

  CSetupSection* section = first;
  EXPECT_EQ(section->GetNextFile(), nullptr);
  // The walk now stands on File2. The second GetFirstFile below moves it back to File1, so the
  // next call gives File2 again and not File3; a loop inside another over the same section would
  // disturb the outer one.
  CFileEntry* f1 = section->GetFirstFile();
  CFileEntry* f2 = section->GetNextFile();
  EXPECT_EQ(section->GetFirstFile(), f1);  // a nested walk restarts the shared cursor
  EXPECT_EQ(section->GetNextFile(), f2);
}

struct MacroRow {
  const char* text;
  const char* expanded;
};

// A percent sign with a known capital letter gives a directory, a doubled one gives a single sign,
// and before another character the sign is dropped. Scanning goes from left to right: in the last
// row the first two signs make one, and the third belongs to the O.
const MacroRow kMacroRows[] = {
    {"%W\\SYSTEM", "C:\\WINDOWS\\SYSTEM"},
    {"100%%", "100%"},
    {"%X", "X"},
    {"%w\\x", "w\\x"},  // upper-case letters only
    {"%O\\APP.EXE %%1", "C:\\APP\\APP.EXE %1"},
    {"%O\\APP.EXE %1", "C:\\APP\\APP.EXE 1"},
    {"%I\\A.EX_,%S\\B.DLL", "A:\\A.EX_,C:\\WINDOWS\\SYSTEM\\B.DLL"},
    {"50%", "50%"},  // a lone percent sign at the end stays
    {"%", "%"},
    {"", ""},
    {"%%%O", "%C:\\APP"},
};

TEST(InstallApp, ExpandMacros) {
  CInstallApp app;
  app.m_strSourceDir = "A:";
  app.m_strDestDir = "C:\\APP";
  app.m_strWindowsDir = "C:\\WINDOWS";
  app.m_strSystemDir = "C:\\WINDOWS\\SYSTEM";
  for (const auto& row : kMacroRows) EXPECT_EQ(app.ExpandMacros(row.text), row.expanded) << row.text;

  // A second scan would turn the inserted %W into C:\WINDOWS and give C:\C:\WINDOWS\X.
  app.m_strDestDir = "C:\\%W";  // inserted directories are not scanned again
  EXPECT_EQ(app.ExpandMacros("%O\\X"), "C:\\%W\\X");
}

// The text column is a directory as typed and the expanded column its full upper-case form. The
// strings with \xe9 and \xc9 are split because a following e or E would be read as part of the hex
// escape.
const MacroRow kDirRows[] = {
    {"c:\\apps\\tool\\", "C:\\APPS\\TOOL"},
    {"\\apps", "C:\\APPS"},
    {"tool", "C:TOOL"},
    {"D:\\", "D:"},
    {"D:", "D:"},
    {"", "C"},  // the two characters dropped are the colon and the dot
    {"a:/setup/", "A:/SETUP"},
    {"e:\\games\\\\", "E:\\GAMES\\"},  // only one trailing separator goes
    {"1:\\x", "C:\\X"},                // not a drive letter: the Windows drive instead
    {"c:\\donn\xe9"
     "es",
     "C:\\DONN\xc9"
     "ES"},
};

TEST(InstallApp, NormalizeDir) {
  for (const auto& row : kDirRows) EXPECT_EQ(CInstallApp::NormalizeDir(row.text), row.expanded) << row.text;
  // Longer than a DOS path can be: cut to fit, never past the path buffers.
  std::string longDir = "c:\\" + std::string(300, 'd');
  EXPECT_EQ(CInstallApp::NormalizeDir(longDir.c_str()), CString(("C:\\" + std::string(254, 'D')).c_str()));
}

TEST(InstallApp, CompanionFilesLieBesideTheProgram) {
  char module[260];
  GetModuleFileName(nullptr, module, sizeof module);
  std::string path = module;
  // The search for the dot starts after the last separator, so a dot in a directory's name does
  // not cut the path. Without a dot the whole path is the stem.
  std::string stem = path.substr(0, path.find('.', path.find_last_of("\\/") + 1));
  CInstallApp app;
  EXPECT_EQ(app.GetCompanionFile("INF"), CString((stem + ".INF").c_str()));
  EXPECT_EQ(app.GetCompanionFile("TXT"), CString((stem + ".TXT").c_str()));
}

}  // namespace
