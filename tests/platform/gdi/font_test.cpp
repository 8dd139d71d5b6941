// Fonts: face names through fontconfig, the two meanings of the height, metrics.
#include <QFontInfo>
#include <cstring>

#include "gdi/object_p.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// The default height is negative and so asks for a character height of 12. The caller deletes the
// font.
HFONT face(const char* name, int height = -12, int weight = FW_NORMAL, BYTE italic = 0) {
  return CreateFont(height, 0, 0, 0, weight, italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, name);
}

// QFontInfo names the family the host really matched, whereas QFont::family() would only repeat
// the one requested.
QString familyOf(HFONT font) { return QFontInfo(gdi::qfontOf(font)).family(); }

TEST(Fonts, FaceNamesMapToHostFaces) {
  struct Case {
    const char* face;
    QString family;
  } cases[] = {
      {"Arial", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"MS Sans Serif", gdi::resolveFamily("", FF_SWISS)},
      {"Helv", gdi::resolveFamily("", FF_SWISS)},
      {"helv", gdi::resolveFamily("", FF_SWISS)},
  };
  // The last three rows compare against the family resolved for an empty name, so they hold
  // whatever the host's default sans serif is. "Helv" and "helv" check that case makes no
  // difference.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    HFONT font = face(c.face);
    // Rules out a pass in which both families are empty strings.
    EXPECT_FALSE(c.family.isEmpty());
    EXPECT_EQ(familyOf(font), c.family);
    DeleteObject(font);
  }
  // A resolver that gave one family for everything could satisfy the default rows above, so the
  // swiss and roman defaults must differ.
  EXPECT_NE(gdi::resolveFamily("", FF_SWISS), gdi::resolveFamily("", FF_ROMAN));
}

TEST(Fonts, NegativeHeightIsTheCharacterHeight) {
  HDC dc = gdi::createMeasureDC(QSize(10, 10));
  for (int h : {8, 11, 13, 24, 50}) {
    HFONT font = face("Arial", -h);
    SelectObject(dc, font);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    // The cell height is the character height plus the internal leading, so taking the leading
    // away must give back exactly the h that was asked for.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, h);
    EXPECT_GT(tm.tmInternalLeading, 0);
    // The font has to leave the DC before it is deleted, as GDI does not allow deleting a selected
    // object.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
  gdi::releaseDC(dc);
}

TEST(Fonts, PositiveHeightIsTheCellHeight) {
  HDC dc = gdi::createMeasureDC(QSize(10, 10));
  for (int h : {12, 20, 50, 72}) {
    HFONT font = face("Times New Roman", h);
    SelectObject(dc, font);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_LE(tm.tmHeight, h);
    // The cell may fall short of the request by a tenth plus one pixel but never exceed it: 44 to
    // 50 for h = 50, and 10 to 12 for h = 12.
    EXPECT_GE(tm.tmHeight, h - h / 10 - 1);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
  gdi::releaseDC(dc);
}

TEST(Fonts, WeightItalicAndTheLogFontKept) {
  LOGFONT lf;
  lf.lfHeight = -20;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirect(&lf);
  QFont q = gdi::qfontOf(font);
  EXPECT_EQ(q.weight(), QFont::Bold);
  EXPECT_TRUE(q.italic());
  // The QFont only carries the request, so this also checks that the matched face is italic.
  EXPECT_TRUE(QFontInfo(q).italic());
  LOGFONT back;
  // GetObject returns the number of bytes copied, here the whole structure.
  EXPECT_EQ(GetObject(font, sizeof back, &back), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(back.lfHeight, -20);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_STREQ(back.lfFaceName, "Arial");
  DeleteObject(font);
  // Checked at compile time, so a resized or padded field stops the build.
  static_assert(sizeof(LOGFONT) == 50);
}

TEST(Fonts, BoldIsWiderThanNormal) {
  HDC dc = gdi::createMeasureDC(QSize(10, 10));
  HFONT normal = face("Arial", -20), bold = face("Arial", -20, FW_BOLD);
  SIZE a, b;
  SelectObject(dc, normal);
  // A count of -1 measures up to the terminating null.
  GetTextExtentPoint(dc, "Wwwwwwww", -1, &a);
  SelectObject(dc, bold);
  GetTextExtentPoint(dc, "Wwwwwwww", -1, &b);
  EXPECT_GT(b.cx, a.cx);
  // Releasing the DC first means the bold font is no longer selected when it is deleted.
  gdi::releaseDC(dc);
  DeleteObject(normal);
  DeleteObject(bold);
}

TEST(Fonts, SystemFontIsTheDefault) {
  HDC dc = gdi::createMeasureDC(QSize(10, 10));
  TEXTMETRIC tm;
  // Nothing has been selected, so these metrics belong to the font a new DC starts with.
  GetTextMetrics(dc, &tm);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_LE(tm.tmHeight, 16);
  EXPECT_GE(tm.tmHeight, 14);
  gdi::releaseDC(dc);
}

TEST(Fonts, AnsiTextIsConverted) {
  // "é" in Windows-1252 is one byte and measures as one character.
  HDC dc = gdi::createMeasureDC(QSize(10, 10));
  SIZE one, e;
  GetTextExtentPoint(dc, "e", 1, &one);
  GetTextExtentPoint(dc, "\xE9", 1, &e);
  // The accent does not change the advance in this font, so the widths match only if the byte
  // becomes a single character.
  EXPECT_EQ(one.cx, e.cx);
  gdi::releaseDC(dc);
}

}  // namespace
