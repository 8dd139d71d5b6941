// What lies behind the GDI handles: fonts, brushes and pens, and the state of a device context.
// Every live handle is registered, so a stale or foreign handle is refused instead of followed.
// Private to the gdi module: its own sources and tests include this; nothing else does.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLoggingCategory>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QSize>
#include <QTransform>
#include <array>
#include <memory>
#include <mutex>
#include <string_view>

#include "gdi/gdi.h"
#include "host/guarded.h"

Q_DECLARE_LOGGING_CATEGORY(lcGdi)

namespace gdi {

// A font as created: its LOGFONT, the Qt font, its metrics and the advance of every ANSI
// character, which measuring adds up (without kerning, as the classic interface measures).
// Each advance is asked of the font engine the first time that character is measured: a font
// needs only a few of them, and each one loads a glyph.
struct FontData {
  FontData(const LOGFONT& lf, const QFont& f, int em)
      : logFont(lf),
        key(reinterpret_cast<const char*>(&lf), sizeof lf),
        font(f),
        metrics(f),
        emHeight(em),
        advanceMetrics(f) {}

  LOGFONT logFont;
  QByteArray key;  // the LOGFONT's bytes, which name the font in caches of laid-out text
  QFont font;
  QFontMetrics metrics;
  int emHeight = 0;  // character height in pixels (cell height minus internal leading)

  int height() const { return metrics.ascent() + metrics.descent(); }
  // Width of ANSI text in pixels.
  int width(std::string_view ansi) const {
    std::lock_guard lock(advanceMutex);
    double w = 0;
    for (char c : ansi) w += advance(static_cast<unsigned char>(c));
    return static_cast<int>(w + 0.5);
  }

 private:
  static constexpr double kUnknown = -1;
  // The advance of one ANSI character; advanceMutex held.
  double advance(unsigned char c) const {
    double& a = advances[c];
    if (a == kUnknown) a = measureAdvance(c);
    return a;
  }
  double measureAdvance(unsigned char c) const;

  QFontMetricsF advanceMetrics;
  mutable std::mutex advanceMutex;
  mutable std::array<double, 256> advances = [] {
    std::array<double, 256> a;
    a.fill(kUnknown);
    return a;
  }();
};

struct GdiObject {
  enum class Kind { Font, Brush, Pen };
  explicit GdiObject(Kind k, bool s = false) : kind(k), stock(s) {}
  virtual ~GdiObject() = default;
  Kind kind;
  bool stock;
};

// The stock system font leaves data null: it is built when something first measures or draws
// with it, since most DCs select another font before they do.
struct FontObject : GdiObject {
  explicit FontObject(std::shared_ptr<const FontData> d, bool s = false)
      : GdiObject(Kind::Font, s), data(std::move(d)) {}
  std::shared_ptr<const FontData> data;
  const FontData& get() const;
};

// An invalid colour is the null brush or pen.
struct BrushObject : GdiObject {
  explicit BrushObject(QColor c, bool s = false) : GdiObject(Kind::Brush, s), color(c) {}
  QColor color;
};

struct PenObject : GdiObject {
  explicit PenObject(QColor c, bool s = false) : GdiObject(Kind::Pen, s), color(c) {}
  QColor color;
};

struct DeviceContext {
  std::unique_ptr<QPainter> ownPainter;
  QPainter* painter = nullptr;  // nullptr: a measuring DC
  QTransform base;              // the painter's transform when the DC was made
  QSize size;                   // the device, in device pixels
  QRegion clip;                 // device pixels; empty with hasClip false means the whole device
  bool hasClip = false;
  int logPixelsX = 96;
  int logPixelsY = 96;

  QPoint viewportOrg;
  QPoint windowOrg;

  HGDIOBJ font = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ pen = nullptr;
  std::shared_ptr<const FontData> fontData;  // null: the system font
  QColor brushColor;
  QColor penColor;

  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int stretchMode = BLACKONWHITE;

  // The selected font.
  const FontData& textFont() const;
  // Logical to device offset.
  QPoint offset() const { return viewportOrg - windowOrg; }
  // Applies the origins to the painter.
  void applyTransform();
};

// Registry of live handles. Each returns nullptr for a handle that is not live or of another kind.
void registerObject(GdiObject* object);
// Removes and frees a non-stock object; false when it is not live or is stock.
bool destroyObject(GdiObject* object);
GdiObject* lookupObject(HGDIOBJ handle);
FontObject* lookupFont(HGDIOBJ handle);
BrushObject* lookupBrush(HGDIOBJ handle);
PenObject* lookupPen(HGDIOBJ handle);
DeviceContext* lookupDC(HDC hdc);

// The stock system font, used by new DCs and for unknown fonts.
std::shared_ptr<const FontData> systemFont();
// Builds a font from a LOGFONT (the face resolved through fontconfig).
std::shared_ptr<const FontData> makeFont(const LOGFONT& logFont);
// The host family a classic face name stands for.
QString resolveFamily(const char* faceName, BYTE pitchAndFamily);

// Runs f, turning any exception into the classic failure result (host::guarded, in GDI's log).
template <class R, class F>
R guarded(R failure, F&& f) {
  return host::guarded(lcGdi, failure, [&]() -> R { return f(); });
}

}  // namespace gdi
