// USER dialogs: templates, dialog procedures, the modal and modeless forms; part of user/user.h, which
// includes it.
#pragma once

#include "kernel/types.h"
#include "user/message.h"
#include "user/window.h"

// Dialogs. Templates (user/resource.h) give sizes in dialog units of the dialog's font: a
// horizontal unit is a quarter of the font's average character width, a vertical one an eighth
// of its height.
inline constexpr DWORD DS_ABSALIGN = 0x01;
inline constexpr DWORD DS_SYSMODAL = 0x02;
inline constexpr DWORD DS_LOCALEDIT = 0x20;
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_NOIDLEMSG = 0x100;

inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

struct DLGTEMPLATE;

// The modal forms run a message loop of their own, with the owner disabled, until EndDialog; they
// return its result, -1 when the dialog cannot be made. WM_SETFONT, then WM_INITDIALOG (TRUE:
// focus to the first tab stop) reach the dialog procedure before the dialog is shown.
int DialogBox(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc);
int DialogBoxParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit);
int DialogBoxIndirectParam(HINSTANCE hinst, const DLGTEMPLATE* lpTemplate, HWND hwndOwner, DLGPROC dlgprc,
                           LPARAM lParamInit);
// Modeless: the program's loop must pass messages through IsDialogMessage.
HWND CreateDialog(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc);
HWND CreateDialogParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc,
                       LPARAM lParamInit);
HWND CreateDialogIndirectParam(HINSTANCE hinst, const DLGTEMPLATE* lpTemplate, HWND hwndOwner, DLGPROC dlgprc,
                               LPARAM lParamInit);
// Ends a modal dialog with the result once its procedure returns (the dialog is hidden, then
// destroyed by DialogBox); a modeless one is only hidden.
BOOL EndDialog(HWND hwndDlg, int nResult);
// The window procedure of the dialog class: asks the dialog procedure first, then does the
// default processing (Escape and the Close command send IDCANCEL, ...).
LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The keyboard interface of a dialog: Tab and Shift+Tab move among WS_TABSTOP controls, arrows
// within a group, a mnemonic (the letter after '&' in a control's text, or in the static text in
// front of it, with or without Alt) moves to the control or presses the button, Enter presses the
// default button (IDOK when there is none), Escape sends IDCANCEL. TRUE when the message was for
// the dialog (it has then been processed).
BOOL IsDialogMessage(HWND hwndDlg, LPMSG lpmsg);
void MapDialogRect(HWND hwndDlg, LPRECT lprc);
// Base units of the system font: width in the low word, height in the high word.
DWORD GetDialogBaseUnits();
HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtl, BOOL fPrevious);
HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtl, BOOL fPrevious);

LRESULT SendDlgItemMessage(HWND hwndDlg, int idDlgItem, UINT uMsg, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND hwndDlg, int idControl, LPCSTR lpsz);
int GetDlgItemText(HWND hwndDlg, int idControl, LPSTR lpsz, int cbMax);
void SetDlgItemInt(HWND hwndDlg, int idControl, UINT uValue, BOOL fSigned);
UINT GetDlgItemInt(HWND hwndDlg, int idControl, BOOL* lpfTranslated, BOOL fSigned);
void CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hwndDlg, int idButton);
void CheckRadioButton(HWND hwndDlg, int idFirstButton, int idLastButton, int idCheckButton);

inline constexpr int DLGC_WANTARROWS = 0x0001;
inline constexpr int DLGC_WANTTAB = 0x0002;
inline constexpr int DLGC_WANTALLKEYS = 0x0004;
inline constexpr int DLGC_WANTMESSAGE = 0x0004;
inline constexpr int DLGC_HASSETSEL = 0x0008;
inline constexpr int DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr int DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr int DLGC_RADIOBUTTON = 0x0040;
inline constexpr int DLGC_WANTCHARS = 0x0080;
inline constexpr int DLGC_STATIC = 0x0100;
inline constexpr int DLGC_BUTTON = 0x2000;
