// USER text case and character classes over Windows-1252; part of user/user.h, which includes it.
#pragma once

#include "kernel/types.h"

// Case mapping over the whole Windows-1252 range (accented letters included, not only ASCII).
LPSTR AnsiUpper(LPSTR psz);
LPSTR AnsiLower(LPSTR psz);
UINT AnsiUpperBuff(LPSTR pch, UINT cch);
UINT AnsiLowerBuff(LPSTR pch, UINT cch);
char AnsiUpperChar(char ch);
char AnsiLowerChar(char ch);
// Character classes over the whole Windows-1252 range. Letters are those with a case partner
// and those without one (sharp s, micro sign, the ordinal indicators, f with hook); the spacing
// accents, signs and digits are not letters, and only 0-9 are digits.
BOOL IsCharAlpha(char ch);
BOOL IsCharAlphaNumeric(char ch);
BOOL IsCharUpper(char ch);
BOOL IsCharLower(char ch);
