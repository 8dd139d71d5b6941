// CDataExchange: the state of one dialog data exchange, and the DDX_ and DDV_ functions that
// move values between a dialog's members and its controls and check them.
//
// NOTE: a failed check does not throw, as the classic framework does: it shows its message, puts
// the focus on the control, marks the exchange failed and every DDX_ and DDV_ call after it does
// nothing; UpdateData then returns FALSE.
#pragma once

#include "afx/CString.h"
#include "kernel/types.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls to members, with checks; FALSE: members to controls
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
  BOOL m_bFailed = FALSE;

  // The control's window, remembered as the one a following check refers to.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Ends the exchange as failed, with the focus (and the whole text selected) in the last control.
  void Fail();
};

// Text of a control as a string or a number. Numbers that do not parse show "Please enter an
// integer." (or "a positive integer." for unsigned ones) and fail.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, SHORT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
// Check boxes: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked button of the group that starts at nIDC, -1 when none is.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Selected entry of a list box or combo box by index (-1 none) or by text.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// Binds rControl to the control the first time (SubclassWindow), so its class handles it.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// When saving, a longer text shows "Please enter no more than %1 characters." and fails; when
// filling, the last edit control is limited to nChars characters.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
// When saving, a value outside the range shows "Please enter an integer between %1 and %2." and
// fails.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
