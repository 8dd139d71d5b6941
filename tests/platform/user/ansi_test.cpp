// Case mapping over Windows-1252.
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

}  // namespace
