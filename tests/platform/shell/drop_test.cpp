// Drop handles as a program reads them: the number of files, each path (cut to the buffer), the
// drop point, and windows registered for drops.
#include <gtest/gtest.h>

#include "shell/drop_p.h"
#include "shell/shell.h"

namespace {

TEST(Drop, ProgramReadsCountPathsAndPoint) {
  HDROP drop = shell::makeDrop({"C:\\DOCS\\README.TXT", "C:\\APPS\\TOOL.EXE"}, POINT{40, 12}, true);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 18u);
  char path[256];
  EXPECT_EQ(DragQueryFile(drop, 1, path, sizeof path), 16u);
  EXPECT_STREQ(path, "C:\\APPS\\TOOL.EXE");
  EXPECT_EQ(DragQueryFile(drop, 0, path, 8), 7u);
  EXPECT_STREQ(path, "C:\\DOCS");
  EXPECT_EQ(DragQueryFile(drop, 2, path, sizeof path), 0u);
  POINT pt;
  EXPECT_TRUE(DragQueryPoint(drop, &pt));
  EXPECT_EQ(pt.x, 40);
  EXPECT_EQ(pt.y, 12);
  DragFinish(drop);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 0u);  // released
}

TEST(Drop, DropOutsideTheClientAreaAndRegisteredWindows) {
  HDROP drop = shell::makeDrop({}, POINT{-5, 3}, false);
  POINT pt;
  EXPECT_FALSE(DragQueryPoint(drop, &pt));
  EXPECT_EQ(pt.x, -5);
  DragFinish(drop);
  HWND window = reinterpret_cast<HWND>(0x1234);
  EXPECT_FALSE(shell::acceptsDroppedFiles(window));
  DragAcceptFiles(window, TRUE);
  EXPECT_TRUE(shell::acceptsDroppedFiles(window));
  DragAcceptFiles(window, FALSE);
  EXPECT_FALSE(shell::acceptsDroppedFiles(window));
}

}  // namespace
