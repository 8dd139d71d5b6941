// Upper- and lower-case mapping of Windows-1252 text.
#include <cstring>

#include "user/user.h"

namespace {
// Windows-1252 letters outside ASCII that have a case partner: the Latin-1 block (except the
// multiplication and division signs) and the five letters in 0x80-0x9F.
unsigned char upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:
      return 0x8A;  // s caron
    case 0x9C:
      return 0x8C;  // oe
    case 0x9E:
      return 0x8E;  // z caron
    case 0xFF:
      return 0x9F;  // y diaeresis
    default:
      return c;
  }
}
unsigned char lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A:
      return 0x9A;
    case 0x8C:
      return 0x9C;
    case 0x8E:
      return 0x9E;
    case 0x9F:
      return 0xFF;
    default:
      return c;
  }
}
}  // namespace

char AnsiUpperChar(char ch) { return static_cast<char>(upper(static_cast<unsigned char>(ch))); }
char AnsiLowerChar(char ch) { return static_cast<char>(lower(static_cast<unsigned char>(ch))); }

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
