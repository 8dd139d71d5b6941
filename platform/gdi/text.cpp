// Text output: TextOut and DrawText with its line breaking, prefixes, tabs and alignment.
#include "host/text.h"

#include <cstring>
#include <vector>

#include "gdi/dc_p.h"
#include "gdi/object_p.h"

namespace gdi {
namespace {

struct TextLine {
  int start = 0;
  int length = 0;
  int width = 0;
};

// The text as shown (prefix characters removed) broken into lines.
struct TextLayout {
  QString text;
  std::vector<int> underlined;  // positions in text of characters shown underlined
  std::vector<TextLine> lines;
  int lineHeight = 0;
  int width = 0;  // of the widest line
};

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

class Measurer {
 public:
  Measurer(const FontData& font, bool expandTabs)
      : fm_(font.metrics), tabWidth_(expandTabs ? 8 * std::max(1, font.metrics.averageCharWidth()) : 0) {}

  int width(QStringView s) const {
    if (!tabWidth_ || !s.contains(u'\t')) return fm_.horizontalAdvance(s.toString());
    int x = 0;
    forEachSegment(s, [&](int at, QStringView seg) { x = at + fm_.horizontalAdvance(seg.toString()); });
    return x;
  }

  // Calls f(x, segment) for the pieces between tabs, x being where each piece starts.
  template <class F>
  void forEachSegment(QStringView s, F&& f) const {
    int x = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= s.size(); ++i) {
      if (i < s.size() && !(tabWidth_ && s[i] == u'\t')) continue;
      QStringView seg = s.mid(from, i - from);
      f(x, seg);
      x += fm_.horizontalAdvance(seg.toString());
      if (i < s.size()) x = (x / tabWidth_ + 1) * tabWidth_;
      from = i + 1;
    }
  }

  bool expandsTabs() const { return tabWidth_ != 0; }

 private:
  const QFontMetrics& fm_;
  int tabWidth_;
};

// "&&" is one ampersand, "&x" an underlined x, a lone "&" at the end disappears.
void stripPrefixes(const QString& raw, TextLayout& layout) {
  layout.text.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    if (raw[i] != u'&') {
      layout.text += raw[i];
      continue;
    }
    if (++i >= raw.size()) break;
    if (raw[i] != u'&') layout.underlined.push_back(static_cast<int>(layout.text.size()));
    layout.text += raw[i];
  }
}

// Greedy breaking at blanks: a line takes words while they fit; a word that fits no line stands
// alone on one. Blanks where a line is broken belong to neither line.
void breakParagraph(const QString& text, int from, int to, int maxWidth, const Measurer& m,
                    TextLayout& layout) {
  int pos = from;
  do {
    int lineStart = pos;
    int lineEnd = -1;
    int i = pos;
    while (i < to) {
      int j = i;
      while (j < to && isBlank(text[j])) ++j;
      int k = j;
      while (k < to && !isBlank(text[k])) ++k;
      if (k == j) break;  // only blanks remain
      if (lineEnd >= 0 && m.width(QStringView(text).mid(lineStart, k - lineStart)) > maxWidth) break;
      lineEnd = k;
      i = k;
    }
    if (lineEnd < 0) lineEnd = lineStart;  // a line of blanks shows as an empty line
    int length = lineEnd - lineStart;
    layout.lines.push_back({lineStart, length, m.width(QStringView(text).mid(lineStart, length))});
    pos = lineEnd;
    while (pos < to && isBlank(text[pos])) ++pos;
  } while (pos < to);
}

TextLayout layoutText(const FontData& font, const QString& raw, UINT format, int maxWidth) {
  TextLayout layout;
  if (format & DT_NOPREFIX) {
    layout.text = raw;
  } else {
    stripPrefixes(raw, layout);
  }
  Measurer m(font, format & DT_EXPANDTABS);
  const QString& text = layout.text;
  int n = static_cast<int>(text.size());
  auto addLine = [&](int from, int to) {
    if (format & DT_WORDBREAK) {
      breakParagraph(text, from, to, maxWidth, m, layout);
    } else {
      layout.lines.push_back({from, to - from, m.width(QStringView(text).mid(from, to - from))});
    }
  };
  if (format & DT_SINGLELINE) {
    addLine(0, n);
  } else {
    // Lines end at CR, LF or CR LF; a break at the very end opens no further line.
    int from = 0;
    for (;;) {
      int to = from;
      while (to < n && !isLineEnd(text[to])) ++to;
      addLine(from, to);
      if (to >= n) break;
      from = to + 1;
      if (text[to] == u'\r' && from < n && text[from] == u'\n') ++from;
      if (from >= n) break;
    }
  }
  layout.lineHeight = font.metrics.ascent() + font.metrics.descent();
  if (format & DT_EXTERNALLEADING) layout.lineHeight += std::max(0, font.metrics.leading());
  for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
  return layout;
}

void drawLine(QPainter* painter, const DeviceContext& dc, const TextLayout& layout, const TextLine& line,
              int x, int y, const Measurer& m) {
  const QFontMetrics& fm = dc.fontData->metrics;
  QStringView s = QStringView(layout.text).mid(line.start, line.length);
  if (dc.bkMode == OPAQUE)
    painter->fillRect(QRect(x, y, line.width, layout.lineHeight), toQColor(dc.bkColor));
  int baseline = y + fm.ascent();
  m.forEachSegment(s, [&](int at, QStringView seg) {
    if (!seg.isEmpty()) painter->drawText(QPoint(x + at, baseline), seg.toString());
  });
  for (int u : layout.underlined) {
    if (u < line.start || u >= line.start + line.length) continue;
    int offset = m.width(s.left(u - line.start));
    int w = m.width(s.left(u - line.start + 1)) - offset;
    painter->fillRect(QRect(x + offset, baseline + fm.underlinePos(), w, std::max(1, fm.lineWidth())),
                      toQColor(dc.textColor));
  }
}

QString textOf(LPCSTR s, int count) {
  if (!s) return QString();
  std::size_t n = count < 0 ? std::strlen(s) : static_cast<std::size_t>(count);
  return host::fromAnsi(std::string_view(s, n));
}

void preparePainter(QPainter* painter, const DeviceContext& dc) {
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->setFont(dc.fontData->font);
  painter->setPen(toQColor(dc.textColor));
}

int drawLayout(DeviceContext& dc, const TextLayout& layout, const RECT& rc, UINT format) {
  Measurer m(*dc.fontData, format & DT_EXPANDTABS);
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
    bool clip = !(format & DT_NOCLIP);
    if (clip) {
      painter->save();
      painter->setClipRect(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top), Qt::IntersectClip);
    }
    preparePainter(painter, dc);
    for (int i = 0; i < lines; ++i) {
      const TextLine& line = layout.lines[static_cast<std::size_t>(i)];
      int x = rc.left;
      if (format & DT_CENTER) {
        x = (rc.left + rc.right - line.width) / 2;
      } else if (format & DT_RIGHT) {
        x = rc.right - line.width;
      }
      drawLine(painter, dc, layout, line, x, top + i * layout.lineHeight, m);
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
    QString text = textOf(lpszString, cbString);
    QPainter* painter = dc->painter;
    if (!painter || text.isEmpty()) return TRUE;
    const QFontMetrics& fm = dc->fontData->metrics;
    if (dc->bkMode == OPAQUE)
      painter->fillRect(QRect(nXStart, nYStart, fm.horizontalAdvance(text), fm.ascent() + fm.descent()),
                        toQColor(dc->bkColor));
    preparePainter(painter, *dc);
    painter->drawText(QPoint(nXStart, nYStart + fm.ascent()), text);
    return TRUE;
  });
}

int DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT uFormat) {
  return guarded<int>(0, [&]() -> int {
    DeviceContext* dc = lookupDC(hdc);
    if (!dc || !lprc || (!lpsz && cb != 0)) return 0;
    TextLayout layout = layoutText(*dc->fontData, textOf(lpsz, cb), uFormat, lprc->right - lprc->left);
    if (uFormat & DT_CALCRECT) {
      int height = static_cast<int>(layout.lines.size()) * layout.lineHeight;
      lprc->right = lprc->left + layout.width;
      lprc->bottom = lprc->top + height;
      return height;
    }
    return drawLayout(*dc, layout, *lprc, uFormat);
  });
}
