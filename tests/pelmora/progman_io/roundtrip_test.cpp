// A folder exported to a Program Manager group and imported into an empty folder comes back
// with the same fields, through the real stand-in. The command format sends commas and
// parentheses unquoted (only a field holding "]" travels in quotes), so no other field here holds
// them; and Program Manager trims the blanks around an argument, so no field begins or ends with
// one.
#include <gtest/gtest.h>

#include "tests/pelmora/progman_io/progman_dialogs.h"

using namespace progmantest;

namespace {

using RoundTripTest = ProgmanTest;

TEST_F(RoundTripTest, AFolderComesBackFromItsGroupAsItWent) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  const struct {
    const char* name;
    std::vector<Fields> folder;
  } cases[] = {
      {"one item", {{"Editor", "EDIT.EXE NOTES.TXT", "C:\\WORK", "C:\\ICONS\\EDIT.ICO", 3}}},
      {"empty directories and icon 0",
       {{"Mail", "MAIL.EXE", "", "C:\\MAIL.EXE", 0}, {"Clock", "CLOCK.EXE /s", "", "C:\\CLOCK.EXE", 0}}},
      {"Windows-1252 titles and paths",
       {{"Caf\xe9 M\xfcller", "C:\\CAF\xc9\\MEN\xdc.EXE", "C:\\CAF\xc9", "C:\\CAF\xc9\\MEN\xdc.EXE", 1},
        {"\xc6r\xf8 \x80 \x93quoted\x94", "NOTES.EXE \xa3", "D:\\\xd8", "D:\\\xd8\\N.ICO", 12}}},
      {"blanks and quotes inside and a large index",
       {{"Two  Words", "A.EXE  -x \"y\"", "C:\\MY DIR", "C:\\MY DIR\\A.EXE", 32767},
        {"It's", "B.EXE", "C:\\", "C:\\B.EXE", 5}}},
      {"brackets travel enclosed",
       {{"Notes [old]", "NOTES.EXE [x]", "C:\\[A]", "C:\\[A]\\N.ICO", 4},
        {"x)][DeleteGroup(Games)][AddItem(y", "Y.EXE", "", "C:\\Y.EXE", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc()->DeleteContents();
    for (const Fields& f : c.folder) addFields(f);
    run(ID_FILE_EXPORT_GROUP, {typeGroup(c.name)});
    doc()->DeleteContents();
    doc()->SetModifiedFlag(FALSE);
    Shown shown = run(ID_FILE_IMPORT, {typeGroup(c.name)});
    EXPECT_EQ(shown.titles.size(), c.folder.size());
    EXPECT_EQ(items(), c.folder);
  }
}

}  // namespace
