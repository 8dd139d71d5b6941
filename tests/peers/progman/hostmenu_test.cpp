// The stand-in's groups in the host's application menu, driven over DDE as the programs drive
// it and read back with the freedesktop menu tools: submenus and entries follow every command
// and the group files at start-up, entries start their items, and a setting turns it off.
#include "peers/progman/HostMenu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "kernel/kernel.h"
#include "shell/hostdesktop_p.h"
#include "tests/support/dde_peers.h"
#include "tests/support/icon_fixtures.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

std::string Execute(const std::string& command) {
  std::string bytes = "array:byte:";
  for (unsigned char c : command) bytes += std::to_string(c) + ",";
  return Shell(
      "dbus-send --session --print-reply --dest=org.pelmora.Dde.PROGMAN /org/pelmora/Dde "
      "org.pelmora.Dde.Execute string:PROGMAN " +
      bytes + "0");
}

std::string ReadMenu(const std::string& args = "") {
  // The desktop's menu as LXDE's tools read it.
  return Shell("XDG_MENU_PREFIX=lxde- " + testsupport::sourceDir() + "/tests/peers/progman/read_menu.py " +
               args);
}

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
  const std::string menu = ReadMenu();
  EXPECT_NE(menu.find("Tools & Games\tMarker\t"), std::string::npos) << menu;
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
  EXPECT_NE(ReadMenu().find("Games\tTwo"), std::string::npos);
  Execute("[DeleteItem(One)]");
  std::string menu = ReadMenu();
  EXPECT_EQ(menu.find("Games\tOne"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Games\tTwo"), std::string::npos) << menu;
  EXPECT_FALSE(fs::exists(shell::dataHome() + "/applications/pelmora-group-games-2.desktop"));
  Execute("[DeleteGroup(Games)]");
  EXPECT_EQ(ReadMenu(), "");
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
  EXPECT_NE(ReadMenu().find("Accessories\tMarker"), std::string::npos);
}

TEST_F(HostMenuTest, TheSettingTurnsTheMirrorOff) {
  testsupport::ProgmanPeer peer;
  ASSERT_TRUE(peer.serving());
  Execute("[CreateGroup(Games)][AddItem(C:\\APPS\\MARK.SH,One)]");
  ASSERT_NE(ReadMenu(), "");
  WritePrivateProfileString("Settings", "HostMenu", "0", "PROGMAN.INI");
  Execute("[AddItem(C:\\APPS\\MARK.SH,Two)]");
  EXPECT_EQ(ReadMenu(), "");
  EXPECT_FALSE(fs::exists(peer::HostMenu::menuFile()));
}

}  // namespace
