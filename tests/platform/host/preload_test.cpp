// Start-up preloading: the font configuration read on a worker while the application object and
// the first window are made, and Qt's image plugins opened beside them.
#include "host/preload.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "gdi/gdi.h"
#include "host/application.h"
#include "user/automation.h"
#include "user/user.h"

namespace {

LRESULT plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Each test runs in a process of its own, so the application object is not made yet here: the
// order is a program's (AfxMain's).
TEST(Preload, TheFirstWindowMeasuresItsMenuAndTextWhileTheWorkersRun) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  host::startPreloading();
  host::startPreloading();  // a second call starts nothing more
  host::ensureApplication();

  WNDCLASS wc{};
  wc.lpfnWndProc = plainProc;
  wc.lpszClassName = "PreloadFrame";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  ASSERT_NE(RegisterClass(&wc), 0);
  HMENU menu = CreateMenu();
  AppendMenu(menu, MF_STRING, 1, "&File");
  AppendMenu(menu, MF_STRING, 2, "&Help");
  HWND hwnd = CreateWindow("PreloadFrame", "Preload", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 240,
                           nullptr, menu, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  user::automation::processMessages();

  // The menu bar took its measured height off the client area.
  RECT window{}, client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  EXPECT_GT(window.bottom - window.top - client.bottom, 10);

  // Text measures through a DC as anywhere else.
  HDC hdc = GetDC(hwnd);
  RECT r{0, 0, 1000, 0};
  EXPECT_GT(DrawText(hdc, "Pelmora 1.0 for Windows", -1, &r, DT_CALCRECT | DT_SINGLELINE), 0);
  EXPECT_GT(r.right, 50);
  ReleaseDC(hwnd, hdc);

  DestroyWindow(hwnd);
  user::automation::processMessages();
  host::stopPreloading();
  host::stopPreloading();  // the workers are joined once; a second stop returns at once
  host::waitForFonts();
}

}  // namespace
