// The thin border of caption-less popups, which the layer draws around their client area, and
// the dialog template whose size stays the client area's.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "tests/platform/user/user_test_support.h"
#include "tests/support/support.h"
#include "user/automation.h"
#include "user/resource.h"
#include "user/user.h"

using namespace usertest;
namespace ua = user::automation;

namespace {

// Compares window and client geometry with the pixels of a captured image to pin down where the
// one-pixel popup border lies. Windows are created with the recorder class registered in SetUp, or
// from a dialog template, and the border must count towards the window but not the client area.
// TearDown destroys whatever top-level windows are left, so a test that stops at a failed
// assertion leaves none for the next.
class BorderTest : public testing::Test {
 protected:
  void SetUp() override { registerRecorder(); }
  void TearDown() override {
    for (HWND h : ua::topLevelWindows()) DestroyWindow(h);
    ua::processMessages();
  }
  // The picture goes through a PNG in a fresh temporary directory. If it cannot be loaded the
  // image is null, which the caller has to check before reading pixels.
  QImage capture(HWND hwnd) {
    const std::string path = testsupport::makeTempDir("border") + "/w.png";
    EXPECT_TRUE(ua::captureWindow(hwnd, path));
    return QImage(QString::fromStdString(path));
  }
};

TEST_F(BorderTest, OnlyACaptionLessPopupWithWsBorderGetsTheDrawnBorder) {
  struct Row {
    const char* name;
    DWORD style;
    int border;
  } rows[] = {{"a caption-less popup with a thin border", WS_POPUP | WS_BORDER, 1},
              {"a popup without a border", WS_POPUP, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HWND w = CreateWindow("Recorder", "", row.style | WS_VISIBLE, 40, 30, 100, 60, nullptr, nullptr, nullptr,
                          nullptr);
    ASSERT_NE(w, nullptr);
    ua::processMessages();
    RECT window, client;
    GetWindowRect(w, &window);
    GetClientRect(w, &client);
    // CreateWindow takes the outer size here: with a border of 1 on each side, a width of 100
    // leaves 98 for the client.
    EXPECT_EQ(client.right, window.right - window.left - 2 * row.border);
    EXPECT_EQ(client.bottom, window.bottom - window.top - 2 * row.border);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x - window.left, row.border);
    EXPECT_EQ(origin.y - window.top, row.border);

    const QImage shot = capture(w);
    ASSERT_FALSE(shot.isNull());
    const QColor white(255, 255, 255), frame = row.border ? QColor(0, 0, 0) : white;
    // Samples the corner, the middle of the right edge and the middle of the bottom edge, then a
    // point just inside, (2,2) with a border and (1,1) without.
    EXPECT_EQ(shot.pixelColor(0, 0), frame);
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() / 2), frame);
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 1), frame);
    EXPECT_EQ(shot.pixelColor(1 + row.border, 1 + row.border), white);
    DestroyWindow(w);
  }
}

TEST_F(BorderTest, ADialogTemplateGivesTheClientAreaInsideTheBorder) {
  static const DLGITEMTEMPLATE items[] = {{"STATIC", "Pelmora", -1, SS_LEFT, 0, 0, 40, 8}};
  static const DLGTEMPLATE splash = {
      WS_POPUP | WS_BORDER | DS_SETFONT, 0, 0, 151, 55, nullptr, 8, "MS Sans Serif", items};
  DLGPROC proc = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
  HWND dlg = CreateDialogIndirectParam(nullptr, &splash, nullptr, proc, 0);
  ASSERT_NE(dlg, nullptr);
  RECT units{0, 0, 151, 55}, window, client;
  // The template's 151 by 55 are dialog units that depend on the dialog's font, so the expected
  // pixels are computed by the dialog itself.
  MapDialogRect(dlg, &units);
  GetWindowRect(dlg, &window);
  GetClientRect(dlg, &client);
  EXPECT_EQ(client.right, units.right);
  EXPECT_EQ(client.bottom, units.bottom);
  // The template size is the client's, so the window is wider by one pixel on each side.
  EXPECT_EQ(window.right - window.left, units.right + 2);
  // The control at (0,0) sits inside the border.
  RECT label;
  GetWindowRect(GetDlgItem(dlg, -1), &label);
  EXPECT_EQ(label.left, window.left + 1);
  EXPECT_EQ(label.top, window.top + 1);
}

}  // namespace
