// The setup program's background window and its bitmap: the script's texts and fonts, the
// bitmap at the bottom left inside a 10-pixel margin, and CDib's reading of bitmap files.
#include "install/CInstallWnd.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "install/CDib.h"
#include "tests/install/setup_app.h"
#include "tests/support/special_files.h"

namespace {

using installtest::SetupAppTest;

// A .BMP file of a 4-bit bitmap of one colour (palette entry 1) with the Windows header, or with
// the older 12-byte header.
std::string BitmapFile(int width, int height, bool core = false, std::uint32_t rgb = 0x00C000) {
  // Appends the low bytes of v, lowest first, as the fields of a bitmap file are stored whatever
  // the byte order of the machine.
  auto put = [](std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) s += static_cast<char>(v >> (8 * i));
  };
  // Rows are padded to a multiple of four bytes. A width of 100 takes 400 bits, (400 + 31) / 32 is
  // 13, and 13 * 4 gives 52 bytes.
  int stride = ((width * 4 + 31) / 32) * 4;
  std::string info;
  if (core) {
    // The older header holds width and height in 16 bits, the Windows one in 32. Both then give
    // one plane and 4 bits a pixel.
    put(info, 12, 4), put(info, width, 2), put(info, height, 2), put(info, 1, 2), put(info, 4, 2);
  } else {
    put(info, 40, 4), put(info, width, 4), put(info, height, 4), put(info, 1, 2), put(info, 4, 2);
    put(info, 0, 4), put(info, stride * height, 4), put(info, 0, 4), put(info, 0, 4), put(info, 0, 4),
        put(info, 0, 4);
  }
  // Sixteen palette entries of 3 or 4 bytes, thus 48 or 64 in all. The low byte is blue, so
  // 0x00C000 is stored as 00 C0 00, a green.
  for (int i = 0; i < 16; i++) {
    std::uint32_t colour = i == 1 ? rgb : 0;
    put(info, colour, core ? 3 : 4);
  }
  // Each byte holds two 4-bit pixels, and 0x11 sets both to palette entry 1.
  std::string bits(static_cast<std::size_t>(stride * height), '\x11');
  std::string file = "BM";
  put(file, static_cast<std::uint32_t>(14 + info.size() + bits.size()), 4);
  put(file, 0, 4);
  // Where the pixels begin: 14 + 40 + 64 = 118 with the Windows header.
  put(file, static_cast<std::uint32_t>(14 + info.size()), 4);
  return file + info + bits;
}

TEST_F(SetupAppTest, TheBitmapLiesAtTheBottomLeftInsideTheMargin) {
  onDisk("INSTALL.BMP", BitmapFile(100, 80));
  onDisk("INSTALL.INF",
         installtest::dosText("[Main Window]\nWindowTitle=Tool Setup\nHeaderText=\nFooterText=\n"));
  CInstallWnd wnd;
  testsupport::pump();
  CRect rc;
  wnd.GetClientRect(rc);
  EXPECT_EQ(rc.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rc.Height(), GetSystemMetrics(SM_CYSCREEN));
  std::string shot = testsupport::rootDir() + "/background.png";
  ASSERT_TRUE(user::automation::captureWindow(wnd, shot));
  QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  // The bitmap should cover x from 10 to 109 and, on that screen, y from 510 to 589. Two opposite
  // corners are probed, then points one pixel outside its left, top and right edges. The mask
  // drops the alpha byte, which is not part of the colour.
  const int top = rc.Height() - 10 - 80;  // 510 on an 800 x 600 screen
  EXPECT_EQ(image.pixel(10, top) & 0xFFFFFF, 0x00C000u);
  EXPECT_EQ(image.pixel(109, top + 79) & 0xFFFFFF, 0x00C000u);
  EXPECT_NE(image.pixel(9, top) & 0xFFFFFF, 0x00C000u);
  EXPECT_NE(image.pixel(10, top - 1) & 0xFFFFFF, 0x00C000u);
  EXPECT_NE(image.pixel(110, top) & 0xFFFFFF, 0x00C000u);
  char szTitle[64];
  wnd.GetWindowText(szTitle, sizeof szTitle);
  EXPECT_STREQ(szTitle, "Tool Setup");
  // The background window has no caption, sizing border or system menu, although it carries a
  // title text.
  EXPECT_EQ(wnd.GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0u);
  wnd.DestroyWindow();
}

TEST_F(SetupAppTest, ALongHeaderWrapsInsideTheMargin) {
  onDisk("INSTALL.INF",
         installtest::dosText("[Main Window]\nTitleFontSize=72\nFooterText=\nHeaderText=" +
                              std::string("Setup of the application ") + "and all of its parts " +
                              "with a header longer than the screen is wide\n"));
  CInstallWnd wnd;
  EXPECT_EQ(wnd.m_nTitleFontSize, 72);
  testsupport::pump();
  std::string shot = testsupport::rootDir() + "/header.png";
  ASSERT_TRUE(user::automation::captureWindow(wnd, shot));
  QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  // Counts the dark pixels of a rectangle whose right and bottom edges are not included, so
  // neighbouring rectangles share no pixel.
  auto darkIn = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) n += qGray(image.pixel(x, y)) < 100;
    return n;
  };
  const int w = image.width();
  // The limit of 500 asks for real text, not a few stray dots. The margins below must have no dark
  // pixel at all.
  EXPECT_GT(darkIn(10, 10, w - 10, 80), 500);   // the first line
  EXPECT_GT(darkIn(10, 85, w - 10, 160), 500);  // the text goes on below
  EXPECT_EQ(darkIn(0, 0, 10, 300), 0);          // nothing in the left margin
  EXPECT_EQ(darkIn(w - 10, 0, w, 300), 0);      // nor in the right one
  EXPECT_EQ(darkIn(0, 0, w, 10), 0);            // nor above
  wnd.DestroyWindow();
}

// One bitmap file and what CDib must report for it. A file can load and still have a geometry of
// zeros, as the row with the cut header shows.
struct DibCase {
  const char* name;
  std::string file;
  BOOL bLoads;
  LONG cx, cy;
  WORD nColors;
  DWORD dwPalette;
};
// GoogleTest finds this by its name and prints the case's short name in place of the contents of
// the struct.
void PrintTo(const DibCase& c, std::ostream* os) { *os << c.name; }

class DibLoad : public SetupAppTest, public ::testing::WithParamInterface<DibCase> {};

TEST_P(DibLoad, ReadsTheFileAndItsGeometry) {
  const DibCase& c = GetParam();
  onDisk("PICTURE.BMP", c.file);
  CDib dib;
  EXPECT_EQ(dib.Load("A:\\PICTURE.BMP"), c.bLoads);
  EXPECT_EQ(dib.IsEmpty(), !c.bLoads);
  EXPECT_EQ(dib.Width(), c.cx);
  EXPECT_EQ(dib.Height(), c.cy);
  EXPECT_EQ(dib.NumColors(), c.nColors);
  EXPECT_EQ(dib.PaletteSize(), c.dwPalette);
  // The first bitmap stays in the object, so loading the very same good file again returns FALSE.
  if (c.bLoads) {
    EXPECT_FALSE(dib.Load("A:\\PICTURE.BMP")) << "a second bitmap is refused";
  }
}

// A bitmap, a read-me or a script on the disk that is a FIFO or a link to a device: refused at
// once, as an unreadable file is.
TEST_F(SetupAppTest, AFifoOrDeviceOnTheDiskIsUnreadable) {
  // Makes an ordinary file first to learn its host path, where the FIFO or link is then put. The
  // DOS path A:\PICTURE.BMP leads to the same place.
  const std::string path = onDisk("PICTURE.BMP", "");
  for (const testsupport::SpecialFile& special : testsupport::kSpecialFiles) {
    special.make(path);
    testsupport::FifoRescue rescue(path);
    CDib dib;
    EXPECT_FALSE(dib.Load("A:\\PICTURE.BMP")) << special.name;
    char value[16];
    // The function returns the number of characters copied without the ending zero, so 4 is the
    // length of the default "none".
    EXPECT_EQ(
        GetPrivateProfileString("Parameters", "SectionCount", "none", value, sizeof value, "A:\\PICTURE.BMP"),
        4)
        << special.name;
  }
}

// Load asks for a whole file header and the BM mark, not for the rest. Cut after 118 bytes, the
// file has its colours but no pixels and loads with its full geometry; cut after 34, within the
// info header, it loads with zeros. The literal "BM\x10\0" ends at its zero, so that file has 3
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, DibLoad,
    ::testing::Values(DibCase{"WindowsHeader", BitmapFile(100, 80), TRUE, 100, 80, 16, 64},
                      DibCase{"OlderHeader", BitmapFile(30, 20, true), TRUE, 30, 20, 16, 48},
                      DibCase{"NotABitmap", "GIF89a" + std::string(100, '\0'), FALSE, 0, 0, 0, 0},
                      DibCase{"ShorterThanItsFileHeader", "BM\x10\0", FALSE, 0, 0, 0, 0},
                      DibCase{"ColourTableEndsTheFile", BitmapFile(4, 4).substr(0, 14 + 40 + 64), TRUE, 4, 4,
                              16, 64},
                      DibCase{"HeaderCutShort", BitmapFile(4, 4).substr(0, 14 + 20), TRUE, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Paint returns 0 both for a loaded bitmap whose pixels are missing and for a CDib that was never
// loaded, so a caller need not check IsEmpty first.
TEST_F(SetupAppTest, ADamagedBitmapPaintsNothing) {
  onDisk("PICTURE.BMP", BitmapFile(4, 4).substr(0, 14 + 40 + 64));
  CDib dib;
  ASSERT_TRUE(dib.Load("A:\\PICTURE.BMP"));
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  // Declared after the window, so the device context is released before the window goes.
  CClientDC dc(&wnd);
  EXPECT_EQ(dib.Paint(&dc, CPoint(0, 0)), 0);
  CDib none;
  EXPECT_EQ(none.Paint(&dc, CPoint(0, 0)), 0);
}

}  // namespace
