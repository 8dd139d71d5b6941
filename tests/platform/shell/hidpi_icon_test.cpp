// Icons on a screen of device pixel ratio 2: an icon file's 64 by 64 image is drawn in place of
// the scaled 32 by 32 one, and an icon without one is scaled pixel by pixel, with no colour of
// its own mixed into another.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <set>

#include "gdi/dc_p.h"
#include "gdi/icon_p.h"
#include "host/environment.h"
#include "shell/shell.h"
#include "tests/support/icon_fixtures.h"
#include "tests/support/support.h"

namespace {

// The icon drawn at 0,0 on a 32 by 32 logical image of ratio 2 (64 by 64 device pixels).
QImage drawnAtRatio2(HICON icon) {
  QImage image(64, 64, QImage::Format_ARGB32);
  image.setDevicePixelRatio(2.0);
  image.fill(Qt::white);
  HDC dc = gdi::createDC(&image);
  DrawIcon(dc, 0, 0, icon);
  gdi::releaseDC(dc);
  return image;
}

std::string icoPath(const std::string& name, const std::vector<fixtures::IconImage>& images) {
  return *host::toDosPath(
      testsupport::writeFile(testsupport::makeTempDir("hidpi") + "/" + name, fixtures::icoFile(images)));
}

TEST(HiDpiIcons, TheFilesLargerImageIsDrawnAtRatio2) {
  const std::string ico = icoPath("two.ico", {{32, fixtures::dibIcon(32, {255, 0, 0}, {255, 0, 0})},
                                              {64, fixtures::pngIcon(64, {0, 128, 0})}});
  HICON icon = ExtractIcon(nullptr, ico.c_str(), 0);
  const gdi::IconData* data = gdi::iconData(icon);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->image.size(), QSize(32, 32));
  EXPECT_EQ(data->large.size(), QSize(64, 64));
  EXPECT_EQ(QColor(drawnAtRatio2(icon).pixel(40, 40)), QColor(0, 128, 0));
  gdi::destroyIcon(icon);
}

TEST(HiDpiIcons, AnIconWithoutALargerImageIsScaledWithoutBlurring) {
  // Red above, blue below, the top-left 4x4 pixels cut out by the mask: white shows there.
  const std::string ico = icoPath("one.ico", {{32, fixtures::dibIcon(32, {255, 0, 0}, {0, 0, 255})}});
  HICON icon = ExtractIcon(nullptr, ico.c_str(), 0);
  ASSERT_NE(gdi::iconData(icon), nullptr);
  EXPECT_TRUE(gdi::iconData(icon)->large.isNull());
  const QImage drawn = drawnAtRatio2(icon);
  std::set<QRgb> colours;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) colours.insert(drawn.pixel(x, y) | 0xFF000000u);
  EXPECT_EQ(colours, (std::set<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)}));
  // The edge between the halves stays on a device pixel boundary of the doubled rows.
  EXPECT_EQ(QColor(drawn.pixel(20, 31)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(drawn.pixel(20, 32)), QColor(0, 0, 255));
  gdi::destroyIcon(icon);
}

}  // namespace
