// Fonts: LOGFONT to a Qt font, face names through fontconfig, text metrics and extents.
#include <fontconfig/fontconfig.h>

#include <QFontInfo>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "gdi/dc_p.h"
#include "gdi/object_p.h"
#include "host/application.h"
#include "host/preload.h"
#include "host/text_p.h"

namespace gdi {
namespace {

// Character height of a font whose LOGFONT leaves the height to us.
constexpr int kDefaultEmHeight = 12;
// Guards against absurd heights, which Qt would try to rasterise.
constexpr int kMaxEmHeight = 2000;

// Compares without regard to case. The loop stops at the end of the shorter name, and the last
// test then holds only if both ended together, so "Helv" does not match "Helvetica".
bool sameFace(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

// Classic faces that no host has, named by the generic family fontconfig knows. Faces not
// listed here ("Arial", "Times New Roman", ...) go to fontconfig as they are; its metric aliases
// map them to the Liberation faces.
const char* genericFor(const char* face, BYTE pitchAndFamily) {
  // Whole names are compared, so "Courier" is replaced here while "Courier New" passes through.
  static const struct {
    const char* face;
    const char* generic;
  } kAliases[] = {
      {"MS Sans Serif", "sans-serif"},
      {"Helv", "sans-serif"},
      {"System", "sans-serif"},
      {"MS Shell Dlg", "sans-serif"},
      {"Small Fonts", "sans-serif"},
      {"MS Serif", "serif"},
      {"Tms Rmn", "serif"},
      {"Courier", "monospace"},
      {"Fixedsys", "monospace"},
      {"Terminal", "monospace"},
  };
  for (const auto& a : kAliases)
    if (sameFace(face, a.face)) return a.generic;
  // A null result tells resolveFamily to use the face name itself. Only an empty name is decided
  // by pitch and family.
  if (*face) return nullptr;
  // The low two bits hold the pitch, the high four the family. Fixed pitch is tested first and
  // wins: 0x11 (fixed, roman) gives monospace, 0x12 (variable, roman) gives serif.
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) return "monospace";
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "serif";
  return "sans-serif";
}

// Asks fontconfig which installed family best serves the name, and returns the name unchanged if
// no answer can be had.
QString fontconfigMatch(const std::string& family) {
  host::waitForFonts();
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return QString::fromStdString(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Both substitutions must come before FcFontMatch: the first applies the configured rules,
  // aliases among them, and the second fills in what the pattern leaves open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  QString resolved = QString::fromStdString(family);
  // The string belongs to the matched pattern, so it has to be copied into resolved before that
  // pattern is destroyed.
  FcChar8* name = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
    resolved = QString::fromUtf8(reinterpret_cast<const char*>(name));
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return resolved;
}

// Sets the pixel size from a LOGFONT height: -16 gives 16 pixels and 0 gives the default of 12,
// both held between 1 and kMaxEmHeight. Positive heights need measuring, so the family and style
// must already be set on the font.
void applyHeight(QFont& font, int lfHeight) {
  if (lfHeight <= 0) {
    font.setPixelSize(std::clamp(lfHeight == 0 ? kDefaultEmHeight : -lfHeight, 1, kMaxEmHeight));
    return;
  }
  // A positive height is the cell height: find the largest character height whose ascent plus
  // descent does not exceed it.
  int cell = std::min(lfHeight, kMaxEmHeight);
  font.setPixelSize(cell);
  QFontMetrics fm(font);
  int measured = fm.ascent() + fm.descent();
  if (measured <= cell) return;
  // Scales the size down in proportion, then steps lower while the result is still too tall. For a
  // cell of 16 that measures 19, the first try is 16 * 16 / 19 = 13. The loop ends at one pixel
  // even if that does not fit.
  int px = std::max(1, cell * cell / measured);
  for (;;) {
    font.setPixelSize(px);
    QFontMetrics m(font);
    if (m.ascent() + m.descent() <= cell || px == 1) break;
    --px;
  }
}

}  // namespace

QString resolveFamily(const char* faceName, BYTE pitchAndFamily) {
  // One byte longer than a face name and zeroed, so a name that fills all LF_FACESIZE bytes
  // without a terminator still ends in NUL here.
  char face[LF_FACESIZE + 1] = {};
  std::strncpy(face, faceName ? faceName : "", LF_FACESIZE);
  const char* generic = genericFor(face, pitchAndFamily);
  // The key is the name after aliasing, so "Helv" and "System" share the entry "sans-serif".
  std::string key = generic ? std::string(generic) : host::fromAnsi(face).toStdString();

  static std::mutex m;
  static std::map<std::string, QString> cache;
  // Held during the fontconfig lookup too, so a second thread asking for the same name waits and
  // then finds it in the cache.
  std::lock_guard lock(m);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  return cache[key] = fontconfigMatch(key);
}

namespace {

std::shared_ptr<const FontData> buildFont(const LOGFONT& logFont) {
  // Must come first: QFont needs a running Qt application object.
  host::ensureApplication();
  QFont font(resolveFamily(logFont.lfFaceName, logFont.lfPitchAndFamily));
  // Without kerning a character's advance does not depend on its neighbours, in keeping with
  // measureAdvance, which takes characters one at a time.
  font.setKerning(false);
  font.setStyleHint(QFont::AnyStyle, QFont::PreferAntialias);
  // Zero or negative weights mean normal. The upper bound is the largest weight QFont accepts.
  int weight = logFont.lfWeight <= 0 ? FW_NORMAL : std::min<int>(logFont.lfWeight, 1000);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(logFont.lfItalic != 0);
  font.setUnderline(logFont.lfUnderline != 0);
  font.setStrikeOut(logFont.lfStrikeOut != 0);
  // Comes after weight and slant because it measures the font, and those can change the metrics.
  // The size stored next is the one chosen here, which can be smaller than a positive lfHeight.
  applyHeight(font, logFont.lfHeight);
  return std::make_shared<FontData>(logFont, font, font.pixelSize());
}

}  // namespace

// Control characters take no room and are not drawn. One character's advance comes straight
// from the font engine, without shaping a string for it.
double FontData::measureAdvance(unsigned char c) const {
  // The byte has no terminator after it, so it is passed with an explicit length of 1.
  char byte = static_cast<char>(c);
  QString text = host::fromAnsi(std::string_view(&byte, 1));
  if (text.isEmpty() || text[0].category() == QChar::Other_Control) return 0;
  return advanceMetrics.horizontalAdvance(text[0]);
}

// Programs create the same few fonts again for every paint, so built fonts are kept by LOGFONT.
std::shared_ptr<const FontData> makeFont(const LOGFONT& logFont) {
  LOGFONT key = logFont;
  // The cache key is the raw bytes of the structure, so leftovers after the name's terminator
  // would make equal fonts look different. For "Arial" the 27 bytes from index 5 on are cleared.
  // The length stops at 31, so the last byte always becomes NUL.
  std::size_t faceLength = strnlen(key.lfFaceName, LF_FACESIZE - 1);
  std::memset(key.lfFaceName + faceLength, 0, LF_FACESIZE - faceLength);
  std::string bytes(reinterpret_cast<const char*>(&key), sizeof key);

  static std::mutex m;
  static std::map<std::string, std::shared_ptr<const FontData>> cache;
  {
    std::lock_guard lock(m);
    auto it = cache.find(bytes);
    if (it != cache.end()) return it->second;
  }
  // Built without holding the lock, so two threads may build the same font at once. The first to
  // store it wins, and the other still returns its own equal copy.
  std::shared_ptr<const FontData> font = buildFont(key);
  std::lock_guard lock(m);
  // Keeps the cache at 64 entries or fewer by emptying it whole. Fonts in use survive, since their
  // holders share ownership.
  if (cache.size() >= 64) cache.clear();
  cache.emplace(bytes, font);
  return font;
}

// The fallback reference stays valid because systemFont keeps its font in a static.
const FontData& FontObject::get() const { return data ? *data : *systemFont(); }

const FontData& DeviceContext::textFont() const { return fontData ? *fontData : *systemFont(); }

// Made once, on first use, and kept by its own pointer, so clearing makeFont's cache does not free
// it. The height of 16 is positive and so means the cell height.
std::shared_ptr<const FontData> systemFont() {
  static std::shared_ptr<const FontData> font = [] {
    LOGFONT lf;
    lf.lfHeight = 16;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "System");
    return makeFont(lf);
  }();
  return font;
}

}  // namespace gdi

using namespace gdi;

HFONT CreateFontIndirect(const LOGFONT* lplf) {
  return guarded<HFONT>(nullptr, [&]() -> HFONT {
    if (!lplf) return nullptr;
    auto* font = new FontObject(makeFont(*lplf));
    registerObject(font);
    // The cast to GdiObject comes first so that the handle holds the address of the base class,
    // whatever the layout of FontObject.
    return reinterpret_cast<HFONT>(static_cast<GdiObject*>(font));
  });
}

HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight, BYTE fbItalic,
                 BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision,
                 BYTE fbClipPrecision, BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace) {
  LOGFONT lf;
  // The structure has 16-bit fields, so values outside that range wrap: 70000 becomes 4464.
  lf.lfHeight = static_cast<SHORT>(nHeight);
  lf.lfWidth = static_cast<SHORT>(nWidth);
  lf.lfEscapement = static_cast<SHORT>(nEscapement);
  lf.lfOrientation = static_cast<SHORT>(nOrientation);
  lf.lfWeight = static_cast<SHORT>(fnWeight);
  lf.lfItalic = fbItalic;
  lf.lfUnderline = fbUnderline;
  lf.lfStrikeOut = fbStrikeOut;
  lf.lfCharSet = fbCharSet;
  lf.lfOutPrecision = fbOutputPrecision;
  lf.lfClipPrecision = fbClipPrecision;
  lf.lfQuality = fbQuality;
  lf.lfPitchAndFamily = fbPitchAndFamily;
  // Copies at most 31 characters, so the zero that LOGFONT starts with in the last place remains
  // as terminator. With a null face the name stays empty, and pitch and family choose the font.
  if (lpszFace) std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) {
  return guarded<BOOL>(FALSE, [&]() -> BOOL {
    DeviceContext* dc = lookupDC(hdc);
    if (!dc || !lptm) return FALSE;
    const FontData& f = dc->textFont();
    const QFontMetrics& fm = f.metrics;
    // Filled locally and copied out at the end; tmOverhang keeps its zero.
    TEXTMETRIC tm;
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the cell beyond the character height: ascent 15, descent 4 and a character
    // height of 16 give 3. It is never reported as negative.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - f.emHeight);
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    // Weight and style flags repeat what was asked for, not what the matched face offers.
    tm.tmWeight = f.logFont.lfWeight <= 0 ? FW_NORMAL : f.logFont.lfWeight;
    tm.tmItalic = f.logFont.lfItalic;
    tm.tmUnderlined = f.logFont.lfUnderline;
    tm.tmStruckOut = f.logFont.lfStrikeOut;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    // Asks about the font Qt really found, which may differ from the pitch requested. A fixed font
    // requested as FF_MODERN reports 0x30, a proportional one requested as FF_ROMAN 0x11.
    bool fixed = QFontInfo(f.font).fixedPitch();
    // The classic bit means "variable pitch" despite its name.
    tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : 0x01) | (f.logFont.lfPitchAndFamily & 0xF0));
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = dc->logPixelsX;
    tm.tmDigitizedAspectY = dc->logPixelsY;
    *lptm = tm;
    return TRUE;
  });
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpszString, int cbString, SIZE* lpSize) {
  return guarded<BOOL>(FALSE, [&]() -> BOOL {
    DeviceContext* dc = lookupDC(hdc);
    // A null string is accepted only with a count of 0. That also keeps strlen below, used for a
    // negative count, from seeing a null pointer.
    if (!dc || !lpSize || (!lpszString && cbString != 0)) return FALSE;
    std::size_t n = cbString < 0 ? std::strlen(lpszString) : static_cast<std::size_t>(cbString);
    const FontData& f = dc->textFont();
    lpSize->cx = n ? f.width(std::string_view(lpszString, n)) : 0;
    // Empty text has no width but still the height of the font.
    lpSize->cy = f.height();
    return TRUE;
  });
}

DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString) {
  SIZE size;
  if (!GetTextExtentPoint(hdc, lpszString, cbString, &size)) return 0;
  // Each size is cut to 16 bits: 40 wide and 16 high gives 0x00100028, while a width of 70000
  // would come back as 4464. GetTextExtentPoint returns the full values.
  return MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy));
}
