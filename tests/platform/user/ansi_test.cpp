// Case mapping and character classes over Windows-1252.
#include <gtest/gtest.h>

#include <string>

#include "user/user.h"

namespace {

struct CaseRow {
  const char* lower;
  const char* upper;
};

// Pairs that map both ways: ASCII, Latin-1 accents, and the letters of 0x80-0x9F.
const CaseRow kPairs[] = {
    {"notepad.exe", "NOTEPAD.EXE"},
    {"\xe9t\xe9", "\xc9T\xc9"},                        // été
    {"\xe0\xe7\xf1\xf6\xfe", "\xc0\xc7\xd1\xd6\xde"},  // àçñöþ
    {"\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f"},          // šœžÿ
};

TEST(Ansi, UpperAndLowerMapAccentedLetters) {
  for (const auto& row : kPairs) {
    std::string s = row.lower;
    AnsiUpper(s.data());
    EXPECT_EQ(s, row.upper);
    AnsiLower(s.data());
    EXPECT_EQ(s, row.lower);
  }
}

TEST(Ansi, SignsAndUncasedLettersStay) {
  // multiplication and division signs, sharp s, micro sign, digits and punctuation
  std::string s =
      "\xd7\xf7\xdf\xb5"
      "09-_\\:";
  std::string before = s;
  AnsiUpper(s.data());
  EXPECT_EQ(s, before);
  AnsiLower(s.data());
  EXPECT_EQ(s, before);
}

struct ClassRow {
  unsigned char ch;
  bool alpha, upper, lower, digit;
};

const ClassRow kClassRows[] = {
    {'A', true, true, false, false},    {'z', true, false, true, false},
    {0x8A, true, true, false, false},   // S caron
    {0x9C, true, false, true, false},   // oe
    {0x9F, true, true, false, false},   // Y diaeresis
    {0xFF, true, false, true, false},   // y diaeresis
    {0xC0, true, true, false, false},   // A grave
    {0xDE, true, true, false, false},   // thorn
    {0xE9, true, false, true, false},   // e acute
    {0xDF, true, false, true, false},   // sharp s: no upper case of its own
    {0xB5, true, false, true, false},   // micro sign
    {0x83, true, false, true, false},   // f with hook
    {0xAA, true, false, false, false},  // ordinal indicators: letters without case
    {0xBA, true, false, false, false},  {'0', false, false, false, true},
    {'9', false, false, false, true},   {0xB2, false, false, false, false},  // superscript two
    {0xBD, false, false, false, false},                                      // one half
    {0xD7, false, false, false, false},                                      // multiplication sign
    {0xF7, false, false, false, false},                                      // division sign
    {0x88, false, false, false, false},                                      // spacing circumflex
    {0x98, false, false, false, false},                                      // small tilde
    {0xA8, false, false, false, false},                                      // diaeresis
    {0x80, false, false, false, false},                                      // euro sign
    {0x81, false, false, false, false},                                      // undefined
    {0xA0, false, false, false, false},                                      // no-break space
    {':', false, false, false, false},  {'_', false, false, false, false},
    {'@', false, false, false, false},  {'[', false, false, false, false},
    {0, false, false, false, false},
};

TEST(Ansi, CharacterClassesCoverTheWholeCodePage) {
  for (const auto& row : kClassRows) {
    char c = static_cast<char>(row.ch);
    SCOPED_TRACE(static_cast<int>(row.ch));
    EXPECT_EQ(IsCharAlpha(c) != FALSE, row.alpha);
    EXPECT_EQ(IsCharAlphaNumeric(c) != FALSE, row.alpha || row.digit);
    EXPECT_EQ(IsCharUpper(c) != FALSE, row.upper);
    EXPECT_EQ(IsCharLower(c) != FALSE, row.lower);
  }
}

TEST(Ansi, CharacterClassesAgreeWithTheCaseMapping) {
  int letters = 0;
  for (int b = 0; b < 256; ++b) {
    char c = static_cast<char>(b);
    SCOPED_TRACE(b);
    EXPECT_TRUE(AnsiLowerChar(c) == c || IsCharUpper(c));
    EXPECT_TRUE(AnsiUpperChar(c) == c || IsCharLower(c));
    EXPECT_FALSE(IsCharUpper(c) && IsCharLower(c));
    EXPECT_TRUE(!(IsCharUpper(c) || IsCharLower(c)) || IsCharAlpha(c));
    EXPECT_EQ(IsCharAlphaNumeric(c) != FALSE, IsCharAlpha(c) || (c >= '0' && c <= '9'));
    letters += IsCharAlpha(c) ? 1 : 0;
  }
  // ASCII, eight in 0x80-0x9F, the ordinals and micro sign, and 0xC0-0xFF but for two signs
  EXPECT_EQ(letters, 52 + 8 + 3 + 62);
}

}  // namespace
