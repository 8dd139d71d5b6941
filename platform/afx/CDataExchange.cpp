// CDataExchange and the DDX_ and DDV_ functions.
#include "afx/CDataExchange.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>

#include "afx/CWnd.h"
#include "afx/afx.h"
#include "afx/afx_p.h"
#include "user/user.h"

namespace {

// Moves values between a dialog's controls and its members, in the direction given by
// m_bSaveAndValidate, and checks them when saving. Each DDX_ function looks up its control through
// PrepareCtrl or PrepareEditCtrl, which record it in the CDataExchange; a DDV_ check after it
// relies on that record, so it has to follow the DDX_ call of its own control. The number types
// share exchangeNumber, the range checks share checkRange. A failure goes through failWith to
// Fail, and the m_bFailed it sets turns the remaining calls into no-ops.
constexpr char kParseInt[] = "Please enter an integer.";
constexpr char kParseUInt[] = "Please enter a positive integer.";
constexpr char kParseRange[] = "Please enter an integer between %1 and %2.";
constexpr char kMaxChars[] = "Please enter no more than %1 characters.";

CString windowText(HWND hWnd) {
  CString text;
  // The length leaves out the terminator, hence n + 1 below; ReleaseBuffer then takes the string's
  // length from the terminator actually written.
  int n = ::GetWindowTextLength(hWnd);
  ::GetWindowText(hWnd, text.GetBuffer(n), n + 1);
  text.ReleaseBuffer();
  return text;
}

// A decimal number with blanks around it and an optional sign (minus only when bSigned).
std::optional<long long> parseNumber(const CString& text, bool bSigned) {
  // Blanks are skipped only at the ends: " -12 " gives -12, while "- 5", "1 2" and "12a" give no
  // number.
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = *p == '-';
    // A plus sign passes even for unsigned fields; a minus fails there, even in "-0".
    if (negative && !bSigned) return std::nullopt;
    ++p;
  }
  // At least one digit is required, so empty text or a lone sign fails. The cast matters because
  // isdigit is undefined for negative char values.
  if (!std::isdigit(static_cast<unsigned char>(*p))) return std::nullopt;
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    value = value * 10 + (*p - '0');
    // Stopping here keeps the next multiplication far from overflow. It also picks the message:
    // for an int field, 3000000000 still parses and gets the range message, while 5000000000 gets
    // the parse message.
    if (value > 0xFFFFFFFFLL) return std::nullopt;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '\0') return std::nullopt;
  return negative ? -value : value;
}

// The message box comes first, so that the focus set by Fail lands in the control after the box
// has closed.
void failWith(CDataExchange* pDX, const std::string& text) {
  AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
  pDX->Fail();
}

// formatString1 fills in the lower bound and has to leave %2 in place, which the loop then
// replaces by hi. A '%' at the very end is copied as it is.
std::string rangeText(long long lo, long long hi) {
  std::string t = afx::formatString1(kParseRange, std::to_string(lo).c_str());
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '%' && i + 1 < t.size() && t[i + 1] == '2') {
      out += std::to_string(hi);
      ++i;
    } else {
      out += t[i];
    }
  }
  return out;
}

// Reads a number of the range [lo, hi] from the control, or writes value into it.
template <class T>
void exchangeNumber(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, bool bSigned,
                    const char* parseError) {
  if (pDX->m_bFailed) return;
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // Text that fails either test leaves value untouched: 300 in a BYTE field parses, then fails
    // the range 0 to 255.
    std::optional<long long> n = parseNumber(windowText(hWnd), bSigned);
    if (!n) return failWith(pDX, parseError);
    if (*n < lo || *n > hi) return failWith(pDX, rangeText(lo, hi));
    // The cast loses nothing as long as the caller passes bounds that fit T.
    value = static_cast<T>(*n);
  } else {
    ::SetWindowText(hWnd, std::to_string(static_cast<long long>(value)).c_str());
  }
}

// Both bounds are allowed values: with 1 and 10, 10 passes and 11 fails. The comparison is made in
// T, and the bounds are widened only for the message, so a large UINT does not turn negative
// there.
template <class T>
void checkRange(CDataExchange* pDX, T value, T minVal, T maxVal) {
  // After a failed DDX_ call the member still holds its old value, so checking it would show a
  // second message about a number the user did not type.
  if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
  if (value < minVal || value > maxVal)
    failWith(pDX, rangeText(static_cast<long long>(minVal), static_cast<long long>(maxVal)));
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWnd = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  m_hWndLastControl = hWnd;
  // Cleared for each control, so that Fail does not send an edit message to a button or list after
  // an earlier edit control.
  m_bEditLastControl = FALSE;
  return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWnd = PrepareCtrl(nIDC);
  // Has to come after PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return hWnd;
}

void CDataExchange::Fail() {
  // Focus moves only when saving; a failure while filling just marks the exchange.
  if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  }
  m_bFailed = TRUE;
}

// When filling, the text is written only if it differs, so a control that already shows the value
// is not set again.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bFailed) return;
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = windowText(hWnd);
  } else if (windowText(hWnd) != value) {
    ::SetWindowText(hWnd, value);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  exchangeNumber(pDX, nIDC, value, INT_MIN, INT_MAX, true, kParseInt);
}
// The upper bound equals the parser's own limit, so a number too large for UINT gets the parse
// message, not the range message.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  exchangeNumber(pDX, nIDC, value, 0, UINT_MAX, false, kParseUInt);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  exchangeNumber(pDX, nIDC, value, INT_MIN, INT_MAX, true, kParseInt);  // the classic long has 32 bits
}
void DDX_Text(CDataExchange* pDX, int nIDC, SHORT& value) {
  exchangeNumber(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, true, kParseInt);
}
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
  exchangeNumber(pDX, nIDC, value, 0, 255, false, kParseUInt);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bFailed) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessage(hWnd, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bFailed) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  // -1 also means "none found yet" in the loop, so the first checked button wins and a missing
  // control gives -1.
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The group runs from its first button to the control before the next WS_GROUP.
  for (HWND h = hWnd; h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT), ++index) {
    // The first button normally carries WS_GROUP itself, so it is exempt from the test. Each later
    // control up to the next WS_GROUP takes an index: with the second of three buttons checked,
    // value becomes 1.
    if (h != hWnd && (::GetWindowLong(h, GWL_STYLE) & static_cast<LONG>(WS_GROUP)) != 0) break;
    if (pDX->m_bSaveAndValidate) {
      if (value == -1 && ::SendMessage(h, BM_GETCHECK, 0, 0) != 0) value = index;
    } else {
      ::SendMessage(h, BM_SETCHECK, index == value ? 1 : 0, 0);
    }
  }
}

// No selection is LB_ERR, which is -1, so the same value travels both ways and clears the
// selection when filling.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  if (pDX->m_bFailed) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(hWnd, LB_GETCURSEL, 0, 0));
  else
    ::SendMessage(hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bFailed) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // Emptied first, so that no selection or a failed length query gives an empty string, not the
    // old value.
    value.Empty();
    auto sel = static_cast<int>(::SendMessage(hWnd, LB_GETCURSEL, 0, 0));
    if (sel == LB_ERR) return;
    // LB_GETTEXT has no size argument and copies the whole entry, so the buffer has to be sized
    // from this length beforehand.
    auto n = static_cast<int>(::SendMessage(hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0));
    if (n < 0) return;
    ::SendMessage(hWnd, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(value.GetBuffer(n)));
    value.ReleaseBuffer();
  } else {
    ::SendMessage(hWnd, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(LPCSTR(value)));
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  if (pDX->m_bFailed) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(hWnd, CB_GETCURSEL, 0, 0));
  else
    ::SendMessage(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bFailed) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  // The low two bits of the style hold the combo box kind, a value and not separate flags:
  // CBS_DROPDOWNLIST is 3, CBS_DROPDOWN 2, so the bits are compared as a whole.
  bool listOnly = (::GetWindowLong(hWnd, GWL_STYLE) & 0x3) == static_cast<LONG>(CBS_DROPDOWNLIST);
  if (pDX->m_bSaveAndValidate) {
    // A combo box with an edit part may hold typed text that is in no list entry, so its window
    // text is read instead of the selection.
    if (!listOnly) {
      value = windowText(hWnd);
      return;
    }
    value.Empty();
    auto sel = static_cast<int>(::SendMessage(hWnd, CB_GETCURSEL, 0, 0));
    if (sel == CB_ERR) return;
    auto n = static_cast<int>(::SendMessage(hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0));
    if (n < 0) return;
    ::SendMessage(hWnd, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(value.GetBuffer(n)));
    value.ReleaseBuffer();
  } else if (::SendMessage(hWnd, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(LPCSTR(value))) == CB_ERR &&
             !listOnly) {
    ::SetWindowText(hWnd, value);  // not in the list: the edit part shows it
  }
}

// Runs in both directions. Once rControl has a window, the call returns before PrepareCtrl, so the
// last control stays the one of the call before.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (pDX->m_bFailed || rControl.m_hWnd != nullptr) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (hWnd != nullptr) rControl.SubclassWindow(hWnd);
}

// A text of exactly nChars characters passes. When filling, the limit goes to the last control
// only if PrepareEditCtrl prepared it, so a combo box from DDX_CBString gets none.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bFailed) return;
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() > nChars)
      failWith(pDX, afx::formatString1(kMaxChars, std::to_string(nChars).c_str()));
  } else if (pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl) {
    ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  checkRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  checkRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  checkRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  checkRange(pDX, value, minVal, maxVal);
}
