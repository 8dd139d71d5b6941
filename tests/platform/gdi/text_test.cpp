// DrawText: measuring (DT_CALCRECT) as a table of cases, then alignment, clipping, prefixes and
// backgrounds checked on drawn pixels; TextOut.
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "host/text_p.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// The heights passed here are negative, so they set the character height without the internal
// leading. The caller deletes the font.
HFONT arial(int height) {
  return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
}

// Measures with one 13 pixel Arial on a DC that draws nothing. Expected sizes are built from
// width() and lineHeight_, taken from the same DC, so no test depends on the pixel sizes of the
// host's font.
class Measuring : public testing::Test {
 protected:
  void SetUp() override {
    dc_ = gdi::createMeasureDC(QSize(400, 300));
    font_ = arial(-13);
    // The previous font is kept so that TearDown can put it back.
    old_ = SelectObject(dc_, font_);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc_, &tm));
    lineHeight_ = tm.tmHeight;
  }
  void TearDown() override {
    // The order matters: the old font goes back first, so that font_ is no longer selected when it
    // is deleted, and the DC goes last because SelectObject still needs it.
    SelectObject(dc_, old_);
    DeleteObject(font_);
    gdi::releaseDC(dc_);
  }
  // Measures the text as it stands, so an ampersand counts as a character. Expected lines are
  // therefore written as they appear on screen, without their prefix marks.
  int width(const std::string& s) {
    SIZE size;
    EXPECT_TRUE(GetTextExtentPoint(dc_, s.c_str(), static_cast<int>(s.size()), &size));
    return size.cx;
  }

  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
  int lineHeight_ = 0;
};

// One call of DrawText with DT_CALCRECT. For "one two three" in a rectangle as wide as "one two",
// the lines are "one two" and "three", so the result must be two line heights tall and as wide as
// the wider of the two.
struct CalcCase {
  const char* name;
  const char* text;
  UINT format;
  const char* widthOf;             // the rectangle is as wide as this text; nullptr: 300 pixels
  std::vector<std::string> lines;  // the lines expected, as shown
};

// The expected width follows from the lines, not from the rectangle given: "verylongword" is wider
// than "a b" and widens the result, while "one two" in 300 pixels narrows it. Rows without
// DT_WORDBREAK break only at line ends in the text.
const CalcCase kCalcCases[] = {
    {"breaks at blanks", "one two three", DT_WORDBREAK, "one two", {"one two", "three"}},
    {"a long word widens the rectangle", "a verylongword b", DT_WORDBREAK, "a b", {"a", "verylongword", "b"}},
    {"blanks at a break belong to no line", "aa    bb", DT_WORDBREAK, "aa", {"aa", "bb"}},
    {"short text narrows the rectangle", "one two", DT_WORDBREAK | DT_CENTER, nullptr, {"one two"}},
    {"empty text is one empty line", "", DT_WORDBREAK, nullptr, {""}},
    {"CR, LF and CR LF end lines", "ab\ncd\r\nef\rgh", 0, nullptr, {"ab", "cd", "ef", "gh"}},
    {"a break at the end adds no line", "ab\r\n", 0, nullptr, {"ab"}},
    {"an empty line in the middle counts", "ab\n\ncd", DT_WORDBREAK, nullptr, {"ab", "", "cd"}},
    {"newlines and word breaks together", "one two\nthree", DT_WORDBREAK, "one", {"one", "two", "three"}},
    {"single line keeps all on one line",
     "one two three",
     DT_SINGLELINE | DT_WORDBREAK,
     "one",
     {"one two three"}},
    {"a prefix is not measured", "&File", 0, nullptr, {"File"}},
    {"a double ampersand shows one", "A&&B", 0, nullptr, {"A&B"}},
    {"no prefix keeps ampersands", "&File", DT_NOPREFIX, nullptr, {"&File"}},
};

TEST_F(Measuring, CalcRectCases) {
  for (const CalcCase& c : kCalcCases) {
    SCOPED_TRACE(c.name);
    int rectWidth = c.widthOf ? width(c.widthOf) : 300;
    // The rectangle starts with no height, so its bottom can only come from the measurement. The
    // origin is away from zero to show that left and top stay put and that right and bottom are
    // relative to them.
    RECT rc{10, 35, 10 + rectWidth, 35};
    int height = DrawText(dc_, c.text, -1, &rc, c.format | DT_CALCRECT);
    int expectedWidth = 0;
    // The widest line sets the width; the empty line measures 0 but still adds a line height
    // below.
    for (const std::string& line : c.lines) expectedWidth = std::max(expectedWidth, width(line));
    int expectedHeight = static_cast<int>(c.lines.size()) * lineHeight_;
    EXPECT_EQ(height, expectedHeight);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 35);
    EXPECT_EQ(rc.right, 10 + expectedWidth);
    EXPECT_EQ(rc.bottom, 35 + expectedHeight);
  }
}

TEST_F(Measuring, CountLimitsTheText) {
  RECT rc{0, 0, 300, 0};
  // The count of 3 stops after "one" although the string goes on.
  DrawText(dc_, "one two", 3, &rc, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(rc.right, width("one"));
}

TEST_F(Measuring, ExpandedTabsStopEveryEightAverageWidths) {
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  RECT rc{0, 0, 300, 0};
  DrawText(dc_, "a\tb", -1, &rc, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  // "a" is narrower than eight average characters, so the tab moves "b" to the first stop, and the
  // total is that stop plus the width of "b".
  EXPECT_EQ(rc.right, 8 * tm.tmAveCharWidth + width("b"));
}

TEST_F(Measuring, TextExtentPacksWidthAndHeight) {
  // The width is in the low word and the height in the high word.
  DWORD extent = GetTextExtent(dc_, "Hello", 5);
  EXPECT_EQ(LOWORD(extent), width("Hello"));
  EXPECT_EQ(HIWORD(extent), lineHeight_);
  // Guards against a width that doesn't depend on the text, which the comparison above would not
  // notice.
  EXPECT_GT(width("Hello"), width("Hell"));
}

// Shares only the font. Each test makes its own canvas and selects font_ into it, and since that
// canvas is a local, it is gone before TearDown deletes the font.
class Drawing : public testing::Test {
 protected:
  void SetUp() override { font_ = arial(-13); }
  void TearDown() override { DeleteObject(font_); }
  HFONT font_ = nullptr;
};

TEST_F(Drawing, AlignsEachWay) {
  struct Case {
    UINT format;
    bool right, center, bottom, vcenter;
  } cases[] = {
      {DT_LEFT | DT_TOP | DT_SINGLELINE, false, false, false, false},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, false, true, false, true},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, true, false, true, false},
  };
  const RECT rc{20, 10, 180, 90};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Canvas canvas;
    SelectObject(canvas.dc(), font_);
    // DrawText takes a pointer it may write through, so each case gets a fresh copy.
    RECT r = rc;
    DrawText(canvas.dc(), "Wide Text", -1, &r, c.format);
    QRect ink = canvas.ink();
    ASSERT_FALSE(ink.isEmpty());
    // Edges 20 to 180 and 10 to 90 make a box of 160 by 80, and its middle is (100, 50), the point
    // the centred case is checked against.
    EXPECT_TRUE(QRect(20, 10, 160, 80).contains(ink));
    int mid = (ink.left() + ink.right()) / 2, vmid = (ink.top() + ink.bottom()) / 2;
    if (c.center) {
      // Ink leaves out the blank space beside the glyphs, and the halving rounds down, so the
      // middle may be off by a few pixels.
      EXPECT_NEAR(mid, 100, 3);
    }
    if (c.right) {
      EXPECT_GE(ink.right(), 170);
    }
    if (!c.center && !c.right) {
      EXPECT_LE(ink.left(), 22);
    }
    if (c.vcenter) {
      EXPECT_NEAR(vmid, 50, 3);
    }
    if (c.bottom) {
      EXPECT_GE(ink.bottom(), 80);
    }
    if (!c.vcenter && !c.bottom) {
      // The ink starts a little below the rectangle's top, because the line's cell has blank rows
      // above the capitals.
      EXPECT_LE(ink.top(), 16);
    }
  }
}

TEST_F(Drawing, ClipsToTheRectangleUnlessNoClip) {
  for (UINT noclip : {0u, DT_NOCLIP}) {
    Canvas canvas;
    SelectObject(canvas.dc(), font_);
    RECT r{10, 10, 30, 40};
    // The word is wider than the 20 pixels available and can't wrap, so it must either be cut or
    // run over the edge.
    DrawText(canvas.dc(), "Unbreakable", -1, &r, DT_SINGLELINE | noclip);
    QRect ink = canvas.ink();
    if (noclip) {
      EXPECT_GT(ink.right(), 30);
    } else {
      // QRect::right() is the last column inside, so clipping at an exclusive edge of 30 leaves
      // ink up to 29 at most.
      EXPECT_LE(ink.right(), 29);
    }
  }
}

// Text in a rectangle as tight as its measured size (as a folder item's title is) looks as if it
// were clipped to it: the same pixels inside and none outside, whether or not it needs the clip.
TEST_F(Drawing, TextInItsMeasuredRectangleLooksClipped) {
  for (const char* text : {"Clock 12", "Notepad", "A long title that wraps", "jjj fff", "W", "Wyf gj"}) {
    SCOPED_TRACE(text);
    const UINT format = DT_WORDBREAK | DT_CENTER | DT_NOPREFIX;
    Canvas drawn, reference;
    SelectObject(drawn.dc(), font_);
    SelectObject(reference.dc(), font_);
    RECT rc{20, 10, 20 + 80, 10};
    // The first call only measures and writes the tight rectangle back into rc; both drawings then
    // use it, one with clipping and one without.
    DrawText(drawn.dc(), text, -1, &rc, format | DT_CALCRECT);
    DrawText(drawn.dc(), text, -1, &rc, format);
    DrawText(reference.dc(), text, -1, &rc, format | DT_NOCLIP);
    QImage clipped = reference.image().copy();
    // Clips the reference by hand, painting every pixel outside the rectangle opaque white. What
    // remains is what a real clip would leave, including any glyph edge that is cut off.
    for (int y = 0; y < clipped.height(); ++y)
      for (int x = 0; x < clipped.width(); ++x)
        if (!QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top).contains(x, y))
          clipped.setPixel(x, y, 0xFFFFFFFF);
    EXPECT_EQ(drawn.image(), clipped);
  }
}

TEST_F(Drawing, WrappedLinesStackDownwards) {
  Canvas canvas;
  SelectObject(canvas.dc(), font_);
  RECT r{0, 0, 60, 100};
  // The four words don't fit in 60 pixels, so at least two lines are needed, and the return value
  // is the height of all of them.
  int height = DrawText(canvas.dc(), "one two three four", -1, &r, DT_WORDBREAK | DT_CENTER);
  TEXTMETRIC tm;
  GetTextMetrics(canvas.dc(), &tm);
  EXPECT_GE(height, 2 * tm.tmHeight);
  // Ink taller than one line shows that the lines were drawn below each other, not just counted.
  EXPECT_GT(canvas.ink().height(), tm.tmHeight);
}

TEST_F(Drawing, PrefixUnderlinesTheNextCharacter) {
  Canvas plain, prefixed;
  SelectObject(plain.dc(), font_);
  SelectObject(prefixed.dc(), font_);
  RECT r{10, 10, 190, 90};
  DrawText(plain.dc(), "File", -1, &r, DT_SINGLELINE);
  DrawText(prefixed.dc(), "&File", -1, &r, DT_SINGLELINE);
  // The same glyphs, plus a line below the F only.
  QRect a = plain.ink(), b = prefixed.ink();
  EXPECT_LE(b.left(), a.left());
  EXPECT_EQ(a.top(), b.top());
  EXPECT_GT(b.bottom(), a.bottom());
  // "File" has no descenders, so the lowest inked row of the prefixed text holds nothing but the
  // underline.
  int underlineRow = b.bottom();
  int lastInked = 0;
  for (int x = 0; x < 200; ++x)
    if (prefixed.pixel(x, underlineRow) != kWhite) lastInked = x;
  // The underline has to end in the left half of the word. A line under all four letters would
  // reach the right end.
  EXPECT_LT(lastInked, a.left() + (a.width() / 2));
}

TEST_F(Drawing, OpaqueModeFillsBehindTheText) {
  // The opaque background covers exactly the measured cell, so the ink box equals the text extent.
  // In transparent mode only the glyphs leave ink, somewhere within that cell.
  for (int mode : {OPAQUE, TRANSPARENT}) {
    Canvas canvas;
    SelectObject(canvas.dc(), font_);
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    SetTextColor(canvas.dc(), RGB(255, 0, 0));
    SetBkMode(canvas.dc(), mode);
    TextOut(canvas.dc(), 10, 10, "Hi", 2);
    SIZE size;
    GetTextExtentPoint(canvas.dc(), "Hi", 2, &size);
    QRgb corner = canvas.pixel(10, 10);
    if (mode == OPAQUE) {
      EXPECT_EQ(corner, 0x0000FFu);
      EXPECT_EQ(canvas.ink(), QRect(10, 10, size.cx, size.cy));
    } else {
      EXPECT_EQ(corner, kWhite);
      EXPECT_TRUE(QRect(10, 10, size.cx, size.cy).contains(canvas.ink()));
    }
  }
}

TEST_F(Drawing, MeasuredWidthIsTheDrawnWidth) {
  const char* text = "The quick brown fox jumps over the lazy dog";
  Canvas canvas(400, 40);
  SelectObject(canvas.dc(), font_);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SIZE size;
  GetTextExtentPoint(canvas.dc(), text, -1, &size);
  // The extent is a whole number while Qt's advance is fractional, so they may differ by up to a
  // pixel.
  EXPECT_NEAR(QFontMetricsF(gdi::fontOf(canvas.dc())).horizontalAdvance(text), size.cx, 1.0);
  TextOut(canvas.dc(), 10, 10, text, -1);
  QRect ink = canvas.ink();
  EXPECT_NEAR(ink.left(), 10, 2);
  // right() is inclusive, so one is added to compare it with the exclusive end, 10 + size.cx. The
  // tolerance allows for blank space at the sides of the first and last glyphs.
  EXPECT_NEAR(ink.right() + 1, 10 + size.cx, 2);
}

TEST_F(Drawing, TextTakesTheTextColour) {
  Canvas canvas;
  SelectObject(canvas.dc(), font_);
  SetTextColor(canvas.dc(), RGB(0, 128, 0));
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOut(canvas.dc(), 5, 5, "Mmmm", -1);
  const QImage& img = canvas.image();
  int green = 0, other = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      QColor c = img.pixelColor(x, y);
      if (c == Qt::white) continue;
      // Smoothed edges blend with the white background, so the exact colour can't be demanded.
      // Half of RGB(0, 128, 0) over white is about (128, 192, 128), still 64 greener than the
      // other channels.
      if (c.green() > c.red() + 30 && c.green() > c.blue() + 30) ++green;
      // A blend of this green and white never has more red or blue than green, so a single such
      // pixel means that another colour was drawn.
      if (c.green() < c.red() || c.green() < c.blue()) ++other;
    }
  EXPECT_GT(green, 10);
  EXPECT_EQ(other, 0);
}

// Lines are laid out once per font and drawn from that layout after: the first and every later
// drawing look exactly as Qt draws the line itself, with its baseline the font's ascent below the
// top.
TEST_F(Drawing, LinesLookAsQtDrawsThemTheFirstTimeAndAfter) {
  const QFont qfont = gdi::qfontOf(font_);
  const QFontMetrics fm(qfont);
  for (const char* text : {"Notepad 12", "Caf\xE9 \xC0 la carte", "A&B"}) {
    SCOPED_TRACE(text);
    QImage expected(200, 40, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
      // The inner block ends the painter, and so its work on the image, before the image is
      // compared.
      QPainter p(&expected);
      p.setFont(qfont);
      p.setPen(Qt::black);
      // Qt places the baseline at the given point while DrawText takes the top of the line, so the
      // ascent is added to the 5 that r has as its top.
      p.drawText(QPoint(7, 5 + fm.ascent()), host::fromAnsi(text));
    }
    // Both rounds use a fresh canvas but the same font and text, so the second can only differ if
    // drawing from the kept layout does.
    for (int round = 0; round < 2; ++round) {
      Canvas canvas(200, 40);
      SelectObject(canvas.dc(), font_);
      SetBkMode(canvas.dc(), TRANSPARENT);
      RECT r{7, 5, 200, 40};
      // DT_NOPREFIX keeps the ampersand of "A&B" visible, as in the line Qt drew.
      DrawText(canvas.dc(), text, -1, &r, DT_NOPREFIX | DT_SINGLELINE);
      EXPECT_EQ(canvas.image(), expected) << "drawing " << round + 1;
    }
  }
}

// DrawText reports failure as a height of 0. A released handle is the hardest case: it is not
// null, so it has to be recognised as no longer valid.
TEST(DrawTextFailure, NeedsADcAndARectangle) {
  RECT r{0, 0, 10, 10};
  EXPECT_EQ(DrawText(nullptr, "x", 1, &r, 0), 0);
  HDC dc = gdi::createMeasureDC(QSize(10, 10));
  EXPECT_EQ(DrawText(dc, "x", 1, nullptr, 0), 0);
  gdi::releaseDC(dc);
  EXPECT_EQ(DrawText(dc, "x", 1, &r, 0), 0);  // released
}

}  // namespace
