// The stand-in's groups in the host's application menu, driven over DDE as the programs drive
// it and read back with the freedesktop menu tools: submenus and entries follow every command
// and the group files at start-up, entries start their items, and a setting turns it off.
#include "peers/progman/HostMenu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "kernel/kernel.h"
#include "peers/progman/GroupFiles.h"
#include "shell/hostdesktop_p.h"
#include "tests/support/commands.h"
#include "tests/support/dde_peers.h"
#include "tests/support/icon_fixtures.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

std::string Shell(const std::string& command) { return testsupport::runCommand(command).output; }

std::string Execute(const std::string& command) {
  return Shell(
      "dbus-send --session --print-reply --dest=org.pelmora.Dde.PROGMAN /org/pelmora/Dde "
      "org.pelmora.Dde.Execute string:PROGMAN " +
      testsupport::dbusByteArray(command));
}

std::string ReadMenu(const std::string& args = "") {
  // The desktop's menu as LXDE's tools read it.
  return Shell("XDG_MENU_PREFIX=lxde- " + testsupport::sourceDir() + "/tests/peers/progman/read_menu.py " +
               args);
}

// The menu once it satisfies done (the stand-in mirrors a moment after a command), or as it is
// after 10 seconds.
std::string MenuWhen(const std::function<bool(const std::string&)>& done) {
  std::string menu;
  for (int i = 0; i < 100; ++i) {
    if (done(menu = ReadMenu())) break;
    usleep(100000);
  }
  return menu;
}
bool Has(const std::string& menu, const std::string& text) { return menu.find(text) != std::string::npos; }

std::string Drive(const std::string& path) { return testsupport::rootDir() + "/drive_c/" + path; }

class HostMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    // The stand-in finds the desktop's root menus on its own (LXDE's here).
    unsetenv("XDG_MENU_PREFIX");
    fs::create_directories(Drive("APPS"));
    // A program the entries start: it writes its argument and working directory.
    testsupport::writeFile(Drive("APPS/MARK.SH"), "#!/bin/sh\necho \"$1 $(pwd)\" > \"$0.out\"\n");
    chmod(Drive("APPS/MARK.SH").c_str(), 0755);
    testsupport::writeFile(Drive("APPS/TOOL.ICO"),
                           fixtures::icoFile({{32, fixtures::dibIcon(32, {255, 0, 0}, {0, 0, 255})}}));
  }
};

TEST_F(HostMenuTest, GroupsAndItemsAppearAsTheMenuToolsReadThem) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  Execute(
      "[CreateGroup(Tools & Games)][AddItem(C:\\APPS\\MARK.SH "
      "hello,Marker,C:\\APPS\\TOOL.ICO,0,,,C:\\APPS)]");
  const std::string menu = MenuWhen([](const std::string& m) { return Has(m, "Tools & Games\tMarker\t"); });
  EXPECT_TRUE(Has(menu, "Tools & Games\tMarker\t")) << menu;
  EXPECT_NE(menu.find("\tpelmora-group-tools-ga-1\t"), std::string::npos) << menu;
  const std::string icon = shell::dataHome() + "/icons/hicolor/32x32/apps/pelmora-group-tools-ga-1.png";
  EXPECT_TRUE(fs::exists(icon));
  for (const char* file : {"/applications/pelmora-group-tools-ga-1.desktop",
                           "/desktop-directories/pelmora-group-tools-ga.directory"}) {
    const std::string validated = Shell("desktop-file-validate " + shell::dataHome() + file);
    EXPECT_EQ(validated, "") << file;
  }
  // The entry starts the item's command line in its directory, through the shell opener.
  EXPECT_EQ(ReadMenu("--run 'Tools & Games' Marker"), "");
  EXPECT_EQ(testsupport::readFile(Drive("APPS/MARK.SH.out")), "hello " + Drive("APPS") + "\n");
}

TEST_F(HostMenuTest, DeletingItemsAndGroupsRemovesTheirEntries) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  Execute("[CreateGroup(Games)][AddItem(C:\\APPS\\MARK.SH,One)][AddItem(C:\\APPS\\MARK.SH,Two)]");
  EXPECT_TRUE(Has(MenuWhen([](const std::string& m) { return Has(m, "Games\tTwo"); }), "Games\tTwo"));
  Execute("[DeleteItem(One)]");
  std::string menu = MenuWhen([](const std::string& m) { return !Has(m, "Games\tOne"); });
  EXPECT_EQ(menu.find("Games\tOne"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Games\tTwo"), std::string::npos) << menu;
  EXPECT_FALSE(fs::exists(shell::dataHome() + "/applications/pelmora-group-games-2.desktop"));
  Execute("[DeleteGroup(Games)]");
  EXPECT_EQ(MenuWhen([](const std::string& m) { return m.empty(); }), "");
  EXPECT_FALSE(fs::exists(peer::HostMenu::menuFile()));
  EXPECT_TRUE(fs::is_empty(shell::dataHome() + "/applications"));
}

TEST_F(HostMenuTest, TheGroupFilesAreMirroredAtStartUp) {
  {
    testsupport::ProgmanPeer peer;
    ASSERT_TRUE(peer.serving());
    Execute("[CreateGroup(Accessories)][AddItem(C:\\APPS\\MARK.SH,Marker)]");
  }
  // The menu went out of step while the stand-in was not running.
  fs::remove_all(shell::dataHome() + "/applications");
  fs::remove(peer::HostMenu::menuFile());
  testsupport::ProgmanPeer again;
  ASSERT_TRUE(again.serving());
  EXPECT_TRUE(Has(MenuWhen([](const std::string& m) { return Has(m, "Accessories\tMarker"); }),
                  "Accessories\tMarker"));
}

TEST_F(HostMenuTest, TheSettingTurnsTheMirrorOff) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  Execute("[CreateGroup(Games)][AddItem(C:\\APPS\\MARK.SH,One)]");
  ASSERT_NE(MenuWhen([](const std::string& m) { return !m.empty(); }), "");
  WritePrivateProfileString("Settings", "HostMenu", "0", "PROGMAN.INI");
  Execute("[AddItem(C:\\APPS\\MARK.SH,Two)]");
  EXPECT_EQ(MenuWhen([](const std::string& m) { return m.empty(); }), "");
  EXPECT_FALSE(fs::exists(peer::HostMenu::menuFile()));
}

// A large group's icons come a few at a time, so no call holds the stand-in up; calls repeated
// as the mirror asks end with every item's own icon.
TEST_F(HostMenuTest, IconsOfALargeGroupComeAFewAtATime) {
  peer::Group group{"Big", "BIG.GRP", {}};
  for (int i = 0; i < peer::HostMenu::kIconsPerCall + 5; ++i)
    group.items.push_back({"Item " + std::to_string(i), "C:\\APPS\\MARK.SH", "", "C:\\APPS\\TOOL.ICO"});
  peer::HostMenu menu;
  EXPECT_TRUE(menu.mirror({group}));
  const std::string last = shell::dataHome() + "/applications/pelmora-group-big-" +
                           std::to_string(group.items.size()) + ".desktop";
  EXPECT_TRUE(Has(testsupport::readFile(last), "Icon=application-x-executable\n"));
  int calls = 1;
  do {
    ++calls;
  } while (menu.mirror({group}) && calls < 10);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(
      Has(testsupport::readFile(last), "Icon=pelmora-group-big-" + std::to_string(group.items.size())));
}

// The fault: a group of 400,000 items made as many desktop entries. The mirror writes at most the
// format's items of a group.
TEST_F(HostMenuTest, AGroupMirrorsAtMostTheFormatsItems) {
  peer::Group group{"Many", "MANY.GRP", {}};
  group.items.resize(20 * peer::GroupFiles::kMaxItems, {"Item", "C:\\APPS\\MARK.SH", "", ""});
  peer::HostMenu menu;
  menu.mirror({group});
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(shell::dataHome() + "/applications"))
    entries += entry.path().filename().string().starts_with("pelmora-group-many-");
  EXPECT_EQ(entries, peer::GroupFiles::kMaxItems);
}

}  // namespace
