// CString: the framework's string of ANSI (Windows-1252) bytes.
#pragma once

#include <string>

#include "kernel/types.h"

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(LPCSTR psz);  // NULL gives an empty string
  CString(LPCSTR pch, int nLength);
  CString(char ch, int nRepeat = 1);
  explicit CString(std::string s) : m_str(std::move(s)) {}
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCSTR psz);
  CString& operator=(char ch);

  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  char GetAt(int nIndex) const { return m_str[static_cast<std::size_t>(nIndex)]; }
  char operator[](int nIndex) const { return GetAt(nIndex); }
  void SetAt(int nIndex, char ch) { m_str[static_cast<std::size_t>(nIndex)] = ch; }
  operator LPCSTR() const { return m_str.c_str(); }
  const std::string& str() const { return m_str; }

  CString& operator+=(const CString& s);
  CString& operator+=(LPCSTR psz);
  CString& operator+=(char ch);
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, LPCSTR b);
  friend CString operator+(LPCSTR a, const CString& b);
  friend CString operator+(const CString& a, char b);
  friend CString operator+(char a, const CString& b);

  // Byte-wise comparison, as strcmp; CompareNoCase folds the ANSI letters first.
  int Compare(LPCSTR psz) const;
  int CompareNoCase(LPCSTR psz) const;

  // Out-of-range counts and positions are clamped, as the framework does.
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;

  // Positions are 0-based; -1 when not found.
  int Find(char ch) const;
  int Find(LPCSTR pszSub) const;
  int ReverseFind(char ch) const;

  // Through AnsiUpper and AnsiLower, so accented Windows-1252 letters change case too.
  void MakeUpper();
  void MakeLower();

  // printf-style formatting into this string.
  void Format(LPCSTR pszFormat, ...);

  // Direct access to the bytes: GetBuffer makes room for at least nMinLength characters;
  // ReleaseBuffer sets the length (-1: up to the first NUL).
  LPSTR GetBuffer(int nMinBufLength);
  void ReleaseBuffer(int nNewLength = -1);
  LPSTR GetBufferSetLength(int nNewLength);

 private:
  std::string m_str;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator==(LPCSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator!=(LPCSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);
