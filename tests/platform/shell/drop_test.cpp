// Drop handles as a program reads them: the number of files, each path (cut to the buffer, its
// length telling the caller so), the drop point; and files dropped from a host file manager
// reaching a window of the test's own that asked for them, whole however deep.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/environment.h"
#include "shell/drop_p.h"
#include "shell/shell.h"
#include "tests/support/deep_files.h"
#include "tests/support/support.h"
#include "user/automation.h"
#include "user/user.h"

namespace {

// Checks drop handles at two levels. The first tests build a handle with shell::makeDrop and read
// it back through the DragQuery calls. The HostDropTest tests simulate a drop on a child window,
// run the messages, and compare what DropTargetProc recorded in g_dropped. That list is global, so
// SetUp empties it, and a test has to process messages before reading it.
TEST(Drop, ProgramReadsCountPathsAndPoint) {
  HDROP drop = shell::makeDrop({"C:\\DOCS\\README.TXT", "C:\\APPS\\TOOL.EXE"}, POINT{40, 12}, true);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 18u);
  char path[256];
  EXPECT_EQ(DragQueryFile(drop, 1, path, sizeof path), 16u);
  EXPECT_STREQ(path, "C:\\APPS\\TOOL.EXE");
  // A buffer of 8 holds 7 characters and the terminator, so the 18-character path is cut to
  // C:\DOCS and the result counts the 7 copied, not the full length.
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

// The caller can tell a path its buffer cannot hold: without a buffer the length comes back, with
// one it is cut to the buffer, ended, and the number of characters copied comes back.
TEST(Drop, APathLongerThanTheBufferIsCutAndItsLengthSaysSo) {
  const std::string fits(255, 'F'), longer = "C:\\" + std::string(300, 'L');
  HDROP drop = shell::makeDrop({fits, longer}, POINT{1, 1}, true);
  char path[256];
  EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 255u);
  EXPECT_EQ(DragQueryFile(drop, 0, path, sizeof path), 255u);
  EXPECT_EQ(std::string(path), fits);
  EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 303u);
  EXPECT_EQ(DragQueryFile(drop, 1, path, sizeof path), 255u);
  EXPECT_EQ(std::string(path), longer.substr(0, 255));
  DragFinish(drop);
}

TEST(Drop, DropOutsideTheClientArea) {
  HDROP drop = shell::makeDrop({}, POINT{-5, 3}, false);
  POINT pt;
  // FALSE means the point lies outside the client area, not that nothing was read: the point is
  // still written, so x is -5.
  EXPECT_FALSE(DragQueryPoint(drop, &pt));
  EXPECT_EQ(pt.x, -5);
  DragFinish(drop);
}

// What the window's WM_DROPFILES carried, read as a program reads it.
struct Dropped {
  std::vector<std::string> paths;
  std::vector<UINT> lengths;  // as DragQueryFile gives them without a buffer
  POINT point{};
  BOOL inClient = FALSE;
};
std::vector<Dropped> g_dropped;

LRESULT DropTargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_DROPFILES) return DefWindowProc(hwnd, msg, wParam, lParam);
  auto hDrop = reinterpret_cast<HDROP>(wParam);
  Dropped d;
  for (UINT i = 0, n = DragQueryFile(hDrop, 0xFFFF, nullptr, 0); i < n; ++i) {
    d.lengths.push_back(DragQueryFile(hDrop, i, nullptr, 0));
    std::string path(d.lengths.back() + 1, '\0');
    DragQueryFile(hDrop, i, path.data(), static_cast<UINT>(path.size()));
    path.resize(d.lengths.back());
    d.paths.push_back(path);
  }
  d.inClient = DragQueryPoint(hDrop, &d.point);
  DragFinish(hDrop);
  g_dropped.push_back(d);
  return 0;
}

class HostDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc;
    wc.lpfnWndProc = DropTargetProc;
    wc.lpszClassName = "DropTarget";
    RegisterClass(&wc);
    frame_ = CreateWindow("DropTarget", "Drops", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                          nullptr, nullptr);
    // Drop points are relative to this pane, not to the frame it sits in at 10,10: 40,25 goes in
    // and 40,25 is expected back.
    pane_ = CreateWindow("DropTarget", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, frame_, nullptr, nullptr,
                         nullptr);
    ShowWindow(frame_, SW_SHOW);
    g_dropped.clear();
    docs_ = testsupport::makeTempDir("docs");
    // Out of alphabetical order, so a drop that sorted its files would fail the comparison; the
    // third name has a blank in it.
    for (const char* name : {"b.txt", "a.txt", "c file.txt"})
      files_.push_back(testsupport::writeFile(docs_ + "/" + name, "x"));
  }
  void TearDown() override { DestroyWindow(frame_); }

  HWND frame_ = nullptr, pane_ = nullptr;
  std::string docs_;
  std::vector<std::string> files_;
};

TEST_F(HostDropTest, FilesArriveAsDosPathsInTheirOrderAtTheDropPoint) {
  DragAcceptFiles(pane_, TRUE);
  EXPECT_TRUE(GetWindowLong(pane_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_TRUE(user::automation::dropFiles(pane_, files_, POINT{40, 25}));
  user::automation::processMessages();
  ASSERT_EQ(g_dropped.size(), 1u);
  const std::string dos = *host::toDosPath(docs_);
  EXPECT_EQ(g_dropped[0].paths,
            (std::vector<std::string>{dos + "\\b.txt", dos + "\\a.txt", dos + "\\c file.txt"}));
  EXPECT_EQ(g_dropped[0].point.x, 40);
  EXPECT_EQ(g_dropped[0].point.y, 25);
  EXPECT_TRUE(g_dropped[0].inClient);
}

TEST_F(HostDropTest, AFileOnADriveArrivesWithThatDrive) {
  const std::string c = *host::toHostPath("C:\\") + "/NOTES.TXT";
  testsupport::writeFile(c, "x");
  DragAcceptFiles(pane_, TRUE);
  EXPECT_TRUE(user::automation::dropFiles(pane_, {c}, POINT{5, 5}));
  user::automation::processMessages();
  ASSERT_EQ(g_dropped.size(), 1u);
  EXPECT_EQ(g_dropped[0].paths, std::vector<std::string>{"C:\\NOTES.TXT"});
}

// A deep host file arrives with its whole DOS path, however long: cutting it would name another.
TEST_F(HostDropTest, ADeepFileArrivesWithItsWholePath) {
  const std::string deep = testsupport::fileWithDosPathLength(docs_, 300);
  DragAcceptFiles(pane_, TRUE);
  EXPECT_TRUE(user::automation::dropFiles(pane_, {deep, files_[0]}, POINT{5, 5}));
  user::automation::processMessages();
  ASSERT_EQ(g_dropped.size(), 1u);
  ASSERT_EQ(g_dropped[0].lengths.size(), 2u);
  EXPECT_EQ(g_dropped[0].lengths[0], 300u);
  EXPECT_EQ(g_dropped[0].paths[0], *host::toDosPath(deep));
  EXPECT_EQ(g_dropped[0].paths[1], *host::toDosPath(files_[0]));
}

TEST_F(HostDropTest, OnlyAWindowThatAcceptsFilesGetsThem) {
  EXPECT_FALSE(user::automation::dropFiles(pane_, files_, POINT{40, 25}));
  DragAcceptFiles(pane_, TRUE);
  // Accepting and then withdrawing must clear the style bit again, and dropFiles must refuse as it
  // did before the first request.
  DragAcceptFiles(pane_, FALSE);
  EXPECT_FALSE(GetWindowLong(pane_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_FALSE(user::automation::dropFiles(pane_, files_, POINT{40, 25}));
  // A window made with the style takes drops as DragAcceptFiles' windows do.
  HWND made = CreateWindowEx(WS_EX_ACCEPTFILES, "DropTarget", "", WS_CHILD | WS_VISIBLE, 0, 120, 50, 50,
                             frame_, nullptr, nullptr, nullptr);
  EXPECT_TRUE(shell::acceptsDroppedFiles(made));
  // Runs pending messages first, so a WM_DROPFILES left by a refused drop would be recorded and
  // make the list non-empty.
  user::automation::processMessages();
  EXPECT_TRUE(g_dropped.empty());
}

}  // namespace
