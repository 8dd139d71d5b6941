// Upper- and lower-case mapping and character classes of Windows-1252 text.
#include <array>
#include <cstring>

#include "host/text_p.h"
#include "user/user.h"

namespace {

enum : unsigned char { kUpper = 1, kLower = 2, kUncased = 4, kDigit = 8 };

// The class of each byte. Letters follow the characters' Unicode categories (upper, lower and
// other letters), except the modifier circumflex 0x88, which this code page uses as a spacing
// accent beside the tilde, acute and diaeresis, none of which are letters.
constexpr unsigned char classify(unsigned c) {
  if (c >= '0' && c <= '9') return kDigit;
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return kUpper;
  if ((c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7)) return kLower;
  switch (c) {
    case 0x8A:  // S caron
    case 0x8C:  // OE
    case 0x8E:  // Z caron
    case 0x9F:  // Y diaeresis
      return kUpper;
    case 0x83:  // f with hook
    case 0x9A:  // s caron
    case 0x9C:  // oe
    case 0x9E:  // z caron
    case 0xB5:  // micro sign
      return kLower;
    case 0xAA:  // feminine and masculine ordinal indicators
    case 0xBA:
      return kUncased;
    default:
      return 0;
  }
}

constexpr std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> t{};
  for (unsigned c = 0; c < t.size(); ++c) t[c] = classify(c);
  return t;
}();

bool is(char ch, unsigned char classes) { return (kClasses[static_cast<unsigned char>(ch)] & classes) != 0; }

}  // namespace

BOOL IsCharAlpha(char ch) { return is(ch, kUpper | kLower | kUncased) ? TRUE : FALSE; }
BOOL IsCharAlphaNumeric(char ch) { return is(ch, kUpper | kLower | kUncased | kDigit) ? TRUE : FALSE; }
BOOL IsCharUpper(char ch) { return is(ch, kUpper) ? TRUE : FALSE; }
BOOL IsCharLower(char ch) { return is(ch, kLower) ? TRUE : FALSE; }

char AnsiUpperChar(char ch) { return host::ansiUpper(ch); }
char AnsiLowerChar(char ch) { return host::ansiLower(ch); }

UINT AnsiUpperBuff(LPSTR pch, UINT cch) {
  for (UINT i = 0; i < cch; ++i) pch[i] = AnsiUpperChar(pch[i]);
  return cch;
}
UINT AnsiLowerBuff(LPSTR pch, UINT cch) {
  for (UINT i = 0; i < cch; ++i) pch[i] = AnsiLowerChar(pch[i]);
  return cch;
}

LPSTR AnsiUpper(LPSTR psz) {
  if (psz) AnsiUpperBuff(psz, static_cast<UINT>(std::strlen(psz)));
  return psz;
}
LPSTR AnsiLower(LPSTR psz) {
  if (psz) AnsiLowerBuff(psz, static_cast<UINT>(std::strlen(psz)));
  return psz;
}
