// File types of the registration database registered with the host desktop: the MIME type by
// glob and signature, the desktop entry that runs the shell opener, both valid for the desktop's
// own tools, and removed with the type.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QFileInfo>
#include <QMimeDatabase>
#include <filesystem>
#include <string>

#include "host/environment.h"
#include "shell/hostdesktop_p.h"
#include "shell/shell.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

void set(const char* key, const char* value) {
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, key, REG_SZ, value, 0), ERROR_SUCCESS) << key;
}

// What RegisterShellFileTypes writes for the folder files.
void registerFolderType() {
  set("pelmorafile", "Pelmora File");
  set("pelmorafile\\shell\\open\\ddeexec", "[open(\"%1\")]");
  set("pelmorafile\\shell\\open\\command", "C:\\APPS\\PELMORA.EXE %1");
  set(".fol", "pelmorafile");
}

std::string entryPath() { return shell::dataHome() + "/applications/pelmora-type-pelmorafile.desktop"; }
std::string mimePath() { return shell::dataHome() + "/mime/packages/pelmora-type-pelmorafile.xml"; }

int run(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HostTypes : public testing::Test {
 protected:
  void SetUp() override { host::rootDirectory(); }
};

TEST_F(HostTypes, AnAssociationBecomesAValidEntryAndMimeType) {
  registerFolderType();
  const std::string entry = testsupport::readFile(entryPath());
  EXPECT_NE(entry.find("MimeType=application/x-pelmora-pelmorafile;\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Exec=" + shell::openerExec() + " %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Name=Pelmora\n"), std::string::npos) << entry;
  EXPECT_EQ(run("desktop-file-validate '" + entryPath() + "'"), 0);
  const std::string xml = testsupport::readFile(mimePath());
  EXPECT_NE(xml.find("<glob pattern=\"*.fol\"/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("value=\"PLMD\""), std::string::npos) << xml;
  // The databases were refreshed: the desktop's MIME cache and its type-to-application index.
  EXPECT_NE(testsupport::readFile(shell::dataHome() + "/mime/globs2").find("*.fol"), std::string::npos);
  EXPECT_NE(testsupport::readFile(shell::dataHome() + "/applications/mimeinfo.cache")
                .find("application/x-pelmora-pelmorafile=pelmora-type-pelmorafile.desktop"),
            std::string::npos);
}

TEST_F(HostTypes, TheHostKnowsFolderFilesByNameAndBySignature) {
  registerFolderType();
  const std::string dir = testsupport::makeTempDir("types");
  testsupport::writeFile(dir + "/GAMES.FOL", std::string("PLMD\0\0\0", 7));
  testsupport::writeFile(dir + "/renamed.bin", std::string("PLMD\0\0\0", 7));
  QMimeDatabase db;
  EXPECT_EQ(db.mimeTypeForFile(QString::fromStdString(dir + "/GAMES.FOL")).name(),
            "application/x-pelmora-pelmorafile");
  EXPECT_EQ(db.mimeTypeForFile(QString::fromStdString(dir + "/renamed.bin")).name(),
            "application/x-pelmora-pelmorafile");
}

TEST_F(HostTypes, TypesFollowTheDatabase) {
  registerFolderType();
  const auto stamp = fs::last_write_time(entryPath());
  // Writing the same values again leaves the host's files alone.
  registerFolderType();
  EXPECT_EQ(fs::last_write_time(entryPath()), stamp);
  // A host entry lost while the database kept its values comes back at the next registration.
  fs::remove(entryPath());
  registerFolderType();
  EXPECT_TRUE(fs::exists(entryPath()));
  // A second extension of the type joins its globs; a type without an open command is none.
  set(".pmf", "pelmorafile");
  set(".xyz", "nocommand");
  EXPECT_NE(testsupport::readFile(mimePath()).find("*.pmf"), std::string::npos);
  EXPECT_FALSE(fs::exists(shell::dataHome() + "/applications/pelmora-type-nocommand.desktop"));
  ASSERT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "pelmorafile"), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(entryPath()));
  EXPECT_FALSE(fs::exists(mimePath()));
  EXPECT_EQ(testsupport::readFile(shell::dataHome() + "/mime/globs2").find("*.fol"), std::string::npos);
}

TEST(DesktopEntryText, ExecArgumentsAreQuotedAndEscaped) {
  struct Case {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"plain word stays", "/usr/bin/tool", "/usr/bin/tool"},
      {"blank quotes", "/a b/c", "\"/a b/c\""},
      {"quote, dollar and backslash escaped twice", "x\"$\\", "\"x\\\\\"\\\\$\\\\\\\\\""},
      {"percent doubled", "50%", "50%%"},
      {"empty argument kept", "", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::execArgument(c.in), c.out) << c.name;
}

}  // namespace
