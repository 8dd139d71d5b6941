// A DC on a white image for drawing tests, and pixel queries on it.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "gdi/dc_p.h"
#include "gdi/gdi.h"

class Canvas {
 public:
  explicit Canvas(int width = 200, int height = 100, const QRegion& clip = QRegion())
      : image_(width, height, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    hdc_ = gdi::createDC(&image_, clip);
  }
  ~Canvas() { end(); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return hdc_; }
  // Ends painting so the image can be read.
  const QImage& image() {
    end();
    return image_;
  }
  QRgb pixel(int x, int y) { return image().pixel(x, y) & 0xFFFFFF; }
  // The bounding box of the pixels that are not white.
  QRect ink() { return inkOf(image()); }
  static QRect inkOf(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
    return box;
  }

 private:
  void end() {
    if (hdc_) gdi::releaseDC(hdc_);
    hdc_ = nullptr;
  }
  QImage image_;
  HDC hdc_ = nullptr;
};

inline constexpr QRgb kWhite = 0xFFFFFF;
inline constexpr QRgb kBlack = 0x000000;
