// System metrics from WIN.INI, and WM_WININICHANGE from the session bus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <algorithm>
#include <cstring>

#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "tests/platform/user/user_test_support.h"
#include "user/automation.h"

using namespace usertest;
namespace ua = user::automation;

namespace {

// Checks that icon metrics and system colours follow WIN.INI, with fixed defaults where it has no
// entry, and that a WinIniChange signal on the session bus becomes WM_WININICHANGE in top-level
// windows. Icon metrics show a new entry at once, while a colour keeps its old value until the
// signal arrives. spacing() starts from -1, so a call that writes nothing cannot pass for a real
// spacing. The profile is shared between the tests, which therefore remove the entries they write.
int spacing(UINT action) {
  int v = -1;
  EXPECT_TRUE(SystemParametersInfo(action, 0, &v, 0));
  return v;
}

TEST(Metrics, IconMetricsHaveTheClassicDefaults) {
  EXPECT_EQ(spacing(SPI_ICONHORIZONTALSPACING), 75);
  EXPECT_EQ(spacing(SPI_ICONVERTICALSPACING), 72);
  LOGFONT lf;
  // The 16-bit layout: five 2-byte fields, eight single bytes and a 32-byte face name, 10 + 8 + 32
  // = 50.
  ASSERT_EQ(sizeof(LOGFONT), 50u);
  ASSERT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0));
  EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
  HDC dc = GetDC(GetDesktopWindow());
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(GetDesktopWindow(), dc);
  // 8 points in pixels, where adding 36 rounds to the nearest. At 96 dpi this is (768 + 36) / 72 =
  // 11, so lfHeight is -11; the minus sign means character height, not cell height.
  EXPECT_EQ(lf.lfHeight, -((8 * dpi + 36) / 72));
  // A size of 10 cannot hold the structure, and the call is refused.
  EXPECT_FALSE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, 10, &lf, 0));
}

TEST(Metrics, IconMetricsFollowWinIni) {
  WriteProfileString("Desktop", "IconSpacing", "100");
  WriteProfileString("Desktop", "IconVerticalSpacing", "90");
  WriteProfileString("Desktop", "IconTitleFaceName", "Arial");
  WriteProfileString("Desktop", "IconTitleSize", "12");
  EXPECT_EQ(spacing(SPI_ICONHORIZONTALSPACING), 100);
  EXPECT_EQ(spacing(SPI_ICONVERTICALSPACING), 90);
  EXPECT_EQ(GetSystemMetrics(SM_CXICONSPACING), 100);
  LOGFONT lf;
  SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  // At 96 dpi the height comes to -16.
  EXPECT_LT(lf.lfHeight, -12);  // 12 points is more than 12 pixels
  // Setting the spacing writes it back.
  EXPECT_TRUE(SystemParametersInfo(SPI_ICONHORIZONTALSPACING, 80, nullptr, 0));
  // With a null pointer the call sets instead of reads, and the new value travels in the second
  // argument.
  EXPECT_EQ(GetProfileInt("Desktop", "IconSpacing", 0), 80u);
  // Writing null deletes an entry. Left in place, these would break the test of the defaults.
  for (const char* key : {"IconSpacing", "IconVerticalSpacing", "IconTitleFaceName", "IconTitleSize"})
    WriteProfileString("Desktop", key, nullptr);
}

TEST(Metrics, SystemColoursComeFromWinIniElseTheDefaults) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  // An index outside the known colours gives 0, which is black.
  EXPECT_EQ(GetSysColor(99), 0u);
}

TEST(Metrics, ScreenAndIconSizes) {
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_GT(GetSystemMetrics(SM_CXVSCROLL), 0);
  RECT d;
  GetWindowRect(GetDesktopWindow(), &d);
  EXPECT_EQ(d.right - d.left, GetSystemMetrics(SM_CXSCREEN));
}

// A failed ASSERT_TRUE leaves this helper but not the test that called it, which then waits until
// its time limit.
void emitWinIniChange(const char* section) {
  QDBusMessage signal =
      QDBusMessage::createSignal("/org/pelmora/Session", "org.pelmora.Session", "WinIniChange");
  signal << QString::fromLatin1(section);
  ASSERT_TRUE(QDBusConnection::sessionBus().send(signal));
}

TEST(WinIniChange, SessionSignalReachesTopLevelWindowsWithTheSection) {
  registerRecorder();
  static std::vector<std::string> sections;
  sections.clear();
  hook() = [](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT*) {
    // The signal with an empty section arrives with a null lParam, noted as "(null)" so that it
    // can be compared.
    if (msg == WM_WININICHANGE) sections.push_back(lp ? reinterpret_cast<LPCSTR>(lp) : "(null)");
    // False leaves the message to its usual handling.
    return false;
  };
  HWND top = CreateWindow("Recorder", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindow("Recorder", "", WS_CHILD, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
  // The colours change with it.
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  WriteProfileString("colors", "Window", "255 255 232");
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));  // read once until told
  emitWinIniChange("Desktop");
  emitWinIniChange("colors");
  emitWinIniChange("");
  QElapsedTimer t;
  t.start();
  while (sections.size() < 3 && t.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  // Signals sent back to back may reach the program's slot in another order.
  std::sort(sections.begin(), sections.end());
  // Sorted by character code: '(' comes before 'D', and capitals come before small letters.
  EXPECT_EQ(sections, (std::vector<std::string>{"(null)", "Desktop", "colors"}));
  EXPECT_TRUE(messagesOf(child, {WM_WININICHANGE}).empty());
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 232));
  // The classic colour again, for the tests that follow in this process.
  WriteProfileString("colors", "Window", nullptr);
  // Deleting the entry is not enough, as the colour last read is kept until the next signal.
  emitWinIniChange("colors");
  // The fourth entry marks the arrival of this signal. The timer was not restarted, so the 20
  // seconds count from the first wait.
  while (sections.size() < 4 && t.elapsed() < 20000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  hook() = nullptr;
  DestroyWindow(top);
}

}  // namespace
