// CString: the framework's string of ANSI bytes.
#include "afx/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "user/user.h"

namespace {
// limit must not be negative, since std::clamp needs its bounds in order.
int clampCount(int n, int limit) { return std::clamp(n, 0, limit); }
}  // namespace

// A std::string cannot be built from a null pointer, so null becomes the empty string, here and in
// the operators below.
CString::CString(LPCSTR psz) : m_str(psz ? psz : "") {}
// Copies exactly nLength bytes without stopping at a NUL, so that many must be readable. A
// negative length or a null pointer gives an empty string.
CString::CString(LPCSTR pch, int nLength) : m_str(pch ? pch : "", pch ? std::max(nLength, 0) : 0) {}
CString::CString(char ch, int nRepeat) : m_str(static_cast<std::size_t>(std::max(nRepeat, 0)), ch) {}

CString& CString::operator=(LPCSTR psz) {
  m_str = psz ? psz : "";
  return *this;
}
CString& CString::operator=(char ch) {
  m_str.assign(1, ch);
  return *this;
}

CString& CString::operator+=(const CString& s) {
  m_str += s.m_str;
  return *this;
}
CString& CString::operator+=(LPCSTR psz) {
  if (psz) m_str += psz;
  return *this;
}
CString& CString::operator+=(char ch) {
  m_str += ch;
  return *this;
}
CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
CString operator+(const CString& a, LPCSTR b) { return CString(a.m_str + (b ? b : "")); }
CString operator+(LPCSTR a, const CString& b) { return CString((a ? a : "") + b.m_str); }
CString operator+(const CString& a, char b) { return CString(a.m_str + b); }
CString operator+(char a, const CString& b) { return CString(a + b.m_str); }

int CString::Compare(LPCSTR psz) const { return std::strcmp(m_str.c_str(), psz ? psz : ""); }

int CString::CompareNoCase(LPCSTR psz) const {
  // Lowers two copies, so neither operand changes; a null argument compares as an empty string.
  CString a(*this), b(psz);
  a.MakeLower();
  b.MakeLower();
  return a.Compare(b);
}

// The full length is more than enough as a count; the other overload cuts it to what remains after
// nFirst.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
  int first = clampCount(nFirst, GetLength());
  // Limited to what remains after first, which also keeps large counts from overflowing. Mid(1, 9)
  // of "ABC" gives first 1, count 2 and "BC"; Mid(5, 3) gives first 3, count 0 and an empty
  // string.
  int count = clampCount(nCount, GetLength() - first);
  return CString(m_str.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  // Limited before the subtraction so that the start lies inside the string: Right(9) of "ABC"
  // becomes count 3 from position 0.
  int count = clampCount(nCount, GetLength());
  return Mid(GetLength() - count, count);
}

int CString::Find(char ch) const {
  auto pos = m_str.find(ch);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCSTR pszSub) const {
  // An empty or null search text is found at position 0, not reported as missing.
  auto pos = m_str.find(pszSub ? pszSub : "");
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
  auto pos = m_str.rfind(ch);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

void CString::MakeUpper() { AnsiUpperBuff(m_str.data(), static_cast<UINT>(m_str.size())); }
void CString::MakeLower() { AnsiLowerBuff(m_str.data(), static_cast<UINT>(m_str.size())); }

void CString::Format(LPCSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  va_list copy;
  // The arguments are read twice, first to measure and then to write, and a va_list cannot be
  // reused after vsnprintf has consumed it.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
  va_end(copy);
  if (n < 0) {
    m_str.clear();
  } else {
    // n excludes the terminating NUL that vsnprintf writes, so the buffer gets one byte more and
    // is cut back afterwards. Writing to a separate string lets an argument point into this
    // string's own text.
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), pszFormat, args);
    out.resize(static_cast<std::size_t>(n));
    m_str = std::move(out);
  }
  va_end(args);
}

LPSTR CString::GetBuffer(int nMinBufLength) {
  // Keep one spare byte beyond the requested room so the caller may store a terminating NUL.
  std::size_t room = static_cast<std::size_t>(std::max(nMinBufLength, GetLength()));
  // Never shortens the text, and fills added room with NUL bytes, so ReleaseBuffer can find the
  // end even if the caller writes no terminator.
  m_str.resize(room);
  m_str.reserve(room + 1);
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  // A negative length means the text ends at its first NUL. A length beyond the buffer is cut to
  // its size, since the bytes past it were never handed out.
  std::size_t len = nNewLength < 0 ? std::strlen(m_str.c_str()) : static_cast<std::size_t>(nNewLength);
  m_str.resize(std::min(len, m_str.size()));
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
  // Sets the final length at once, cutting the text or adding NUL bytes, so no ReleaseBuffer is
  // needed if the caller fills all of it.
  m_str.resize(static_cast<std::size_t>(std::max(nNewLength, 0)));
  return m_str.data();
}

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
// Compare takes null as empty text, so an empty string equals a null pointer.
bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
