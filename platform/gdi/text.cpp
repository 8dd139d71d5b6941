// Text output: TextOut and DrawText with its line breaking, prefixes, tabs and alignment. Text is
// laid out on its ANSI bytes with the font's advance table and converted only to be drawn.
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gdi/dc_p.h"
#include "gdi/object_p.h"
#include "host/text_p.h"

namespace gdi {
namespace {

struct TextLine {
  std::size_t start = 0;
  std::size_t length = 0;
  int width = 0;
};

// The text as shown (prefix characters removed) broken into lines.
struct TextLayout {
  std::string text;
  std::vector<std::size_t> underlined;  // positions in text of characters shown underlined
  std::vector<TextLine> lines;
  int lineHeight = 0;
  int width = 0;  // of the widest line
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

class Measurer {
 public:
  Measurer(const FontData& font, bool expandTabs)
      : font_(font), tabWidth_(expandTabs ? 8 * std::max(1, font.metrics.averageCharWidth()) : 0) {}

  int width(std::string_view s) const {
    if (!tabWidth_ || s.find('\t') == std::string_view::npos) return font_.width(s);
    int x = 0;
    forEachSegment(s, [&](int at, std::string_view seg) { x = at + font_.width(seg); });
    return x;
  }

  // Calls f(x, segment) for the pieces between tabs, x being where each piece starts.
  template <class F>
  void forEachSegment(std::string_view s, F&& f) const {
    int x = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
      if (i < s.size() && !(tabWidth_ && s[i] == '\t')) continue;
      std::string_view seg = s.substr(from, i - from);
      f(x, seg);
      x += font_.width(seg);
      if (i < s.size()) x = (x / tabWidth_ + 1) * tabWidth_;
      from = i + 1;
    }
  }

 private:
  const FontData& font_;
  int tabWidth_;
};

// "&&" is one ampersand, "&x" an underlined x, a lone "&" at the end disappears.
void stripPrefixes(std::string_view raw, TextLayout& layout) {
  layout.text.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      layout.text += raw[i];
      continue;
    }
    if (++i >= raw.size()) break;
    if (raw[i] != '&') layout.underlined.push_back(layout.text.size());
    layout.text += raw[i];
  }
}

// Greedy breaking at blanks: a line takes words while they fit; a word that fits no line stands
// alone on one. Blanks where a line is broken belong to neither line.
void breakParagraph(std::size_t from, std::size_t to, int maxWidth, const Measurer& m, TextLayout& layout) {
  std::string_view text = layout.text;
  std::size_t pos = from;
  do {
    std::size_t lineStart = pos, i = pos;
    std::size_t lineEnd = std::string_view::npos;
    int lineWidth = 0;
    while (i < to) {
      std::size_t j = i;
      while (j < to && isBlank(text[j])) ++j;
      std::size_t k = j;
      while (k < to && !isBlank(text[k])) ++k;
      if (k == j) break;  // only blanks remain
      int w = m.width(text.substr(lineStart, k - lineStart));
      if (lineEnd != std::string_view::npos && w > maxWidth) break;
      lineEnd = k;
      lineWidth = w;
      i = k;
    }
    if (lineEnd == std::string_view::npos) lineEnd = lineStart;  // a line of blanks shows empty
    layout.lines.push_back({lineStart, lineEnd - lineStart, lineWidth});
    pos = lineEnd;
    while (pos < to && isBlank(text[pos])) ++pos;
  } while (pos < to);
}

TextLayout layoutText(const FontData& font, std::string_view raw, UINT format, int maxWidth) {
  TextLayout layout;
  if (format & DT_NOPREFIX) {
    layout.text = raw;
  } else {
    stripPrefixes(raw, layout);
  }
  Measurer m(font, format & DT_EXPANDTABS);
  std::string_view text = layout.text;
  std::size_t n = text.size();
  auto addLine = [&](std::size_t from, std::size_t to) {
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
      breakParagraph(from, to, maxWidth, m, layout);
    } else {
      layout.lines.push_back({from, to - from, m.width(text.substr(from, to - from))});
    }
  };
  if (format & DT_SINGLELINE) {
    addLine(0, n);
  } else {
    // Lines end at CR, LF or CR LF; a break at the very end opens no further line.
    std::size_t from = 0;
    for (;;) {
      std::size_t to = from;
      while (to < n && !isLineEnd(text[to])) ++to;
      addLine(from, to);
      if (to >= n) break;
      from = to + 1;
      if (text[to] == '\r' && from < n && text[from] == '\n') ++from;
      if (from >= n) break;
    }
  }
  layout.lineHeight = font.height();
  if (format & DT_EXTERNALLEADING) layout.lineHeight += std::max(0, font.metrics.leading());
  for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
  return layout;
}

// What QPainter is given: the text without control characters, which measure as nothing.
QString drawable(std::string_view ansi) {
  QString text = host::fromAnsi(ansi);
  text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
  return text;
}

// A line laid out once for drawing (its glyphs and their places), by font and text, with the
// pixels its ink covers when drawn with its top-left corner at the origin: a window draws the
// same lines at every paint, and laying them out is most of what drawing costs. All fonts share
// one bound of lines (each about 1.6 KB); when it is reached the cache starts again.
struct LaidOutText {
  QStaticText text;
  QRect ink;
};

// The pixels a laid-out text touches when drawn at the origin: drawn once into an image of the
// metrics' bounding rectangle (which rounds outwards) with a margin, and its coloured pixels found.
QRect inkOf(const FontData& font, const QStaticText& laid, const QString& text) {
  constexpr int kMargin = 2;
  const QRect bound = font.metrics.boundingRect(text).translated(0, font.metrics.ascent());
  if (bound.isEmpty()) return QRect();
  QImage image(bound.size() + QSize(2 * kMargin, 2 * kMargin), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setFont(font.font);
    painter.setPen(Qt::black);
    painter.drawStaticText(QPoint(kMargin - bound.left(), kMargin - bound.top()), laid);
  }
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return QRect();
  return QRect(QPoint(left, top), QPoint(right, bottom))
      .translated(bound.left() - kMargin, bound.top() - kMargin);
}

LaidOutText laidOut(const FontData& font, const QString& text) {
  constexpr qsizetype kMaxLines = 4096;
  using Key = std::pair<QByteArray, QString>;
  static std::mutex m;
  static auto& cache = *new QHash<Key, LaidOutText>;  // never destroyed, as the fonts it serves
  Key key(font.key, text);
  std::lock_guard lock(m);
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  if (cache.size() >= kMaxLines) cache.clear();
  QStaticText laid(text);
  laid.setTextFormat(Qt::PlainText);
  laid.prepare(QTransform(), font.font);
  return *cache.insert(key, LaidOutText{laid, inkOf(font, laid, text)});
}

// Text drawn with its top at y, its baseline at the font's ascent below.
void drawAt(QPainter* painter, const FontData& font, int x, int y, const QString& text) {
  painter->drawStaticText(QPoint(x, y), laidOut(font, text).text);
}

// Where drawLayout puts a line: its left edge.
int lineLeft(const TextLine& line, const RECT& rc, UINT format) {
  if (format & DT_CENTER) return (rc.left + rc.right - line.width) / 2;
  if (format & DT_RIGHT) return rc.right - line.width;
  return rc.left;
}

// A piece of a line between tabs, laid out, where it is drawn.
struct Piece {
  QPoint at;
  LaidOutText laid;
};

// The pieces of line i as drawLayout places them, appended to pieces.
void placeLine(const FontData& font, const TextLayout& layout, std::size_t i, const RECT& rc, int top,
               UINT format, const Measurer& m, std::vector<Piece>& pieces) {
  const TextLine& line = layout.lines[i];
  const int x = lineLeft(line, rc, format), y = top + static_cast<int>(i) * layout.lineHeight;
  m.forEachSegment(std::string_view(layout.text).substr(line.start, line.length),
                   [&](int at, std::string_view seg) {
                     if (!seg.empty()) pieces.push_back({QPoint(x + at, y), laidOut(font, drawable(seg))});
                   });
}

// The underlines of a line's prefixed characters.
void underlineLine(QPainter* painter, const DeviceContext& dc, const TextLayout& layout, const TextLine& line,
                   QPoint at, const Measurer& m) {
  std::string_view s = std::string_view(layout.text).substr(line.start, line.length);
  const QFontMetrics& fm = dc.textFont().metrics;
  int baseline = at.y() + fm.ascent();
  for (std::size_t u : layout.underlined) {
    if (u < line.start || u >= line.start + line.length) continue;
    int offset = m.width(s.substr(0, u - line.start));
    int w = m.width(s.substr(0, u - line.start + 1)) - offset;
    painter->fillRect(QRect(at.x() + offset, baseline + fm.underlinePos(), w, std::max(1, fm.lineWidth())),
                      toQColor(dc.textColor));
  }
}

std::string_view textOf(LPCSTR s, int count) {
  if (!s) return {};
  return std::string_view(s, count < 0 ? std::strlen(s) : static_cast<std::size_t>(count));
}

void preparePainter(QPainter* painter, const DeviceContext& dc) {
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->setFont(dc.textFont().font);
  painter->setPen(toQColor(dc.textColor));
}

int drawLayout(DeviceContext& dc, const TextLayout& layout, const RECT& rc, UINT format) {
  Measurer m(dc.textFont(), format & DT_EXPANDTABS);
  int lines = static_cast<int>(layout.lines.size());
  int top = rc.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      top = rc.top + (rc.bottom - rc.top - layout.lineHeight) / 2;
    } else if (format & DT_BOTTOM) {
      top = rc.bottom - layout.lineHeight;
    }
  }
  if (QPainter* painter = dc.painter) {
    const FontData& font = dc.textFont();
    std::vector<Piece> pieces;
    std::vector<std::size_t> firsts;  // the first piece of each line
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      firsts.push_back(pieces.size());
      placeLine(font, layout, i, rc, top, format, m, pieces);
    }
    // Clipping saves and restores the painter's state, most of what a short text costs; it is
    // needed only when some ink reaches out of the rectangle. The ink was found drawing at whole
    // pixels, so it holds where the painter only moves by whole pixels.
    const QRect bounds(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    const QTransform& t = painter->worldTransform();
    const bool wholePixels =
        t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
    const bool inkInside = wholePixels && top >= rc.top && top + lines * layout.lineHeight <= rc.bottom &&
                           std::all_of(pieces.begin(), pieces.end(), [&](const Piece& p) {
                             return p.laid.ink.isEmpty() || bounds.contains(p.laid.ink.translated(p.at));
                           });
    bool clip = !(format & DT_NOCLIP) && !inkInside;
    if (clip) {
      painter->save();
      painter->setClipRect(bounds, Qt::IntersectClip);
    }
    preparePainter(painter, dc);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const TextLine& line = layout.lines[i];
      const QPoint at(lineLeft(line, rc, format), top + static_cast<int>(i) * layout.lineHeight);
      if (dc.bkMode == OPAQUE)
        painter->fillRect(QRect(at.x(), at.y(), line.width, layout.lineHeight), toQColor(dc.bkColor));
      const std::size_t end = i + 1 < firsts.size() ? firsts[i + 1] : pieces.size();
      for (std::size_t k = firsts[i]; k < end; ++k)
        painter->drawStaticText(pieces[k].at, pieces[k].laid.text);
      underlineLine(painter, dc, layout, line, at, m);
    }
    if (clip) painter->restore();
  }
  return top + lines * layout.lineHeight - rc.top;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString) {
  return guarded<BOOL>(FALSE, [&]() -> BOOL {
    DeviceContext* dc = lookupDC(hdc);
    if (!dc || (!lpszString && cbString != 0)) return FALSE;
    std::string_view text = textOf(lpszString, cbString);
    QPainter* painter = dc->painter;
    if (!painter || text.empty()) return TRUE;
    const FontData& font = dc->textFont();
    if (dc->bkMode == OPAQUE)
      painter->fillRect(QRect(nXStart, nYStart, font.width(text), font.height()), toQColor(dc->bkColor));
    preparePainter(painter, *dc);
    drawAt(painter, font, nXStart, nYStart, drawable(text));
    return TRUE;
  });
}

int DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT uFormat) {
  return guarded<int>(0, [&]() -> int {
    DeviceContext* dc = lookupDC(hdc);
    if (!dc || !lprc || (!lpsz && cb != 0)) return 0;
    TextLayout layout = layoutText(dc->textFont(), textOf(lpsz, cb), uFormat, lprc->right - lprc->left);
    if (uFormat & DT_CALCRECT) {
      int height = static_cast<int>(layout.lines.size()) * layout.lineHeight;
      lprc->right = lprc->left + layout.width;
      lprc->bottom = lprc->top + height;
      return height;
    }
    return drawLayout(*dc, layout, *lprc, uFormat);
  });
}
