// USER predefined controls (buttons, statics, edits, list boxes, combo boxes) and owner drawing; part
// of user/user.h, which includes it.
#pragma once

#include "kernel/types.h"
#include "user/message.h"
#include "user/window.h"

// Buttons ("BUTTON").
inline constexpr DWORD BS_PUSHBUTTON = 0x00;
// The kinds are numbers in the low four bits, not flags, and must be compared whole after masking
// with 0x0F. Joining two gives a third: 0x01 | 0x02 is 0x03, BS_AUTOCHECKBOX.
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
inline constexpr DWORD BS_CHECKBOX = 0x02;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x03;
inline constexpr DWORD BS_RADIOBUTTON = 0x04;
inline constexpr DWORD BS_3STATE = 0x05;
inline constexpr DWORD BS_AUTO3STATE = 0x06;
// Has no Qt widget behind it; ButtonProc paints it.
inline constexpr DWORD BS_GROUPBOX = 0x07;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
// ButtonProc treats this kind as a push button, so it keeps no check state.
inline constexpr DWORD BS_OWNERDRAW = 0x0B;
// Lies outside the kind bits, so it can be added to a kind: 0x23 masked with 0x0F is still
// BS_AUTOCHECKBOX. BM_SETSTYLE leaves it as it was.
inline constexpr DWORD BS_LEFTTEXT = 0x20;
// Control messages are numbered from WM_USER for each class separately: BM_GETCHECK, STM_SETICON,
// EM_GETSEL and CB_GETEDITSEL are all the same number. What one means depends on the class of the
// window it is sent to.
inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;
// The result joins the BST_ state with 0x0004 for pushed and 0x0008 for the focus: a checked
// button with the focus gives 9.
inline constexpr UINT BM_GETSTATE = WM_USER + 2;
inline constexpr UINT BM_SETSTATE = WM_USER + 3;
// wParam holds the new kind, of which the low four bits are used; a nonzero lParam redraws the
// button.
inline constexpr UINT BM_SETSTYLE = WM_USER + 4;
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT BN_DOUBLECLICKED = 5;
// The order matters: a BS_AUTO3STATE button steps with (state + 1) % 3, so it goes from unchecked
// to checked to indeterminate and back.
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;
inline constexpr UINT BST_INDETERMINATE = 2;

// Statics ("STATIC").
inline constexpr DWORD SS_LEFT = 0x00;
// As with buttons, these are numbers and not flags: SS_CENTER | SS_RIGHT is 0x03, which is
// SS_ICON.
inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_RIGHT = 0x02;
inline constexpr DWORD SS_ICON = 0x03;
inline constexpr DWORD SS_BLACKRECT = 0x04;
inline constexpr DWORD SS_GRAYRECT = 0x05;
inline constexpr DWORD SS_WHITERECT = 0x06;
inline constexpr DWORD SS_BLACKFRAME = 0x07;
inline constexpr DWORD SS_GRAYFRAME = 0x08;
inline constexpr DWORD SS_WHITEFRAME = 0x09;
inline constexpr DWORD SS_SIMPLE = 0x0B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
// A true flag, clear of the type numbers below 0x10, so it can be added to any of them.
inline constexpr DWORD SS_NOPREFIX = 0x80;
// STM_SETICON: wParam the icon (shown at its own size); returns the previous one.
inline constexpr UINT STM_SETICON = WM_USER + 0;
inline constexpr UINT STM_GETICON = WM_USER + 1;

// Edits ("EDIT").
inline constexpr DWORD ES_LEFT = 0x0000;
// Centre and right are two values of one alignment field. The styles from ES_MULTILINE on are
// single bits and combine freely: multiline with vertical scrolling is 0x0044.
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_OEMCONVERT = 0x0400;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
// EM_GETSEL: MAKELONG(start, end); EM_SETSEL lParam: MAKELONG(start, end), end -1 for the end of
// the text and start -1 for no selection; EM_LIMITTEXT wParam: the most characters (0: the
// classic maximum).
inline constexpr UINT EM_GETSEL = WM_USER + 0;
// Characters 2 up to 5 are MAKELONG(2, 5), or 0x00050002; the whole text is MAKELONG(0, -1), or
// 0xFFFF0000. Each position has 16 bits.
inline constexpr UINT EM_SETSEL = WM_USER + 1;
// The offsets are those of 16-bit Windows, gaps included, and differ from the Win32 numbers of the
// same names.
inline constexpr UINT EM_GETRECT = WM_USER + 2;
inline constexpr UINT EM_LINESCROLL = WM_USER + 6;
inline constexpr UINT EM_GETMODIFY = WM_USER + 8;
inline constexpr UINT EM_SETMODIFY = WM_USER + 9;
inline constexpr UINT EM_GETLINECOUNT = WM_USER + 10;
inline constexpr UINT EM_LINEINDEX = WM_USER + 11;
inline constexpr UINT EM_LINELENGTH = WM_USER + 17;
inline constexpr UINT EM_REPLACESEL = WM_USER + 18;
inline constexpr UINT EM_GETLINE = WM_USER + 20;
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;
inline constexpr UINT EM_CANUNDO = WM_USER + 22;
inline constexpr UINT EM_UNDO = WM_USER + 23;
inline constexpr UINT EM_SETREADONLY = WM_USER + 31;
// A code sent through notifyParent travels in the high word of lParam, above the window's word:
// EN_CHANGE with window word 0x1234 arrives as 0x03001234.
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT EN_MAXTEXT = 0x0501;

// List boxes ("LISTBOX").
inline constexpr DWORD LBS_NOTIFY = 0x0001;
// List box styles are single bits, so each can be tested with a plain `&`.
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOREDRAW = 0x0004;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
inline constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
// Mixes list box styles with window styles, so it must be used as a whole window style; its list
// box part is only 0x0003.
inline constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;
// Owner-drawn list boxes without LBS_HASSTRINGS keep the lParam of LB_ADDSTRING and
// LB_INSERTSTRING as the item data instead of a string. LB_GETSELITEMS fills up to wParam 16-bit
// indexes (SHORT) at lParam and returns how many. Item data is pointer-sized.
inline constexpr UINT LB_ADDSTRING = WM_USER + 1;
inline constexpr UINT LB_INSERTSTRING = WM_USER + 2;
inline constexpr UINT LB_DELETESTRING = WM_USER + 3;
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
inline constexpr UINT LB_SETSEL = WM_USER + 6;
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;
inline constexpr UINT LB_GETSEL = WM_USER + 8;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_SELECTSTRING = WM_USER + 13;
inline constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
inline constexpr UINT LB_FINDSTRING = WM_USER + 16;
inline constexpr UINT LB_GETSELCOUNT = WM_USER + 17;
inline constexpr UINT LB_GETSELITEMS = WM_USER + 18;
inline constexpr UINT LB_SETCOLUMNWIDTH = WM_USER + 22;
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
inline constexpr UINT LB_GETITEMRECT = WM_USER + 25;
inline constexpr UINT LB_GETITEMDATA = WM_USER + 26;
inline constexpr UINT LB_SETITEMDATA = WM_USER + 27;
inline constexpr UINT LB_SETCARETINDEX = WM_USER + 31;
inline constexpr UINT LB_GETCARETINDEX = WM_USER + 32;
inline constexpr UINT LB_SETITEMHEIGHT = WM_USER + 33;
inline constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
inline constexpr UINT LB_FINDSTRINGEXACT = WM_USER + 35;
inline constexpr int LB_OKAY = 0;
// An index of 0 is a valid answer and equals LB_OKAY, so a failed search or an absent selection
// has to be told by comparing with LB_ERR, not by testing for zero.
inline constexpr int LB_ERR = -1;
inline constexpr int LB_ERRSPACE = -2;
// As a UINT this is 0xFFFFFFFE, but notifyParent narrows the code to 16 bits, so the parent
// receives 0xFFFE and must compare at that width.
inline constexpr UINT LBN_ERRSPACE = static_cast<UINT>(-2);
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr UINT LBN_SELCANCEL = 3;
// Combo boxes number these differently: 4 means the focus came here, but there it is
// CBN_KILLFOCUS. A parent must know the kind of control before it reads the code.
inline constexpr UINT LBN_SETFOCUS = 4;
inline constexpr UINT LBN_KILLFOCUS = 5;

// Combo boxes ("COMBOBOX").
inline constexpr DWORD CBS_SIMPLE = 0x0001;
// The three combo box types share the low two bits. CBS_DROPDOWNLIST is 0x0003, so a plain `&`
// with CBS_DROPDOWN matches it too; mask with 0x0003 and compare.
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_OEMCONVERT = 0x0080;
// Not the list box values: sorting is 0x0100 here and 0x0002 there, and the HASSTRINGS bits differ
// as well, while the owner-draw bits are the same.
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
inline constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;
inline constexpr UINT CB_GETEDITSEL = WM_USER + 0;
inline constexpr UINT CB_LIMITTEXT = WM_USER + 1;
inline constexpr UINT CB_SETEDITSEL = WM_USER + 2;
inline constexpr UINT CB_ADDSTRING = WM_USER + 3;
inline constexpr UINT CB_DELETESTRING = WM_USER + 4;
inline constexpr UINT CB_GETCOUNT = WM_USER + 6;
inline constexpr UINT CB_GETCURSEL = WM_USER + 7;
inline constexpr UINT CB_GETLBTEXT = WM_USER + 8;
inline constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
inline constexpr UINT CB_INSERTSTRING = WM_USER + 10;
inline constexpr UINT CB_RESETCONTENT = WM_USER + 11;
inline constexpr UINT CB_FINDSTRING = WM_USER + 12;
inline constexpr UINT CB_SELECTSTRING = WM_USER + 13;
inline constexpr UINT CB_SETCURSEL = WM_USER + 14;
inline constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
inline constexpr UINT CB_GETITEMDATA = WM_USER + 16;
inline constexpr UINT CB_SETITEMDATA = WM_USER + 17;
inline constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
inline constexpr UINT CB_FINDSTRINGEXACT = WM_USER + 24;
inline constexpr int CB_OKAY = 0;
inline constexpr int CB_ERR = -1;
inline constexpr int CB_ERRSPACE = -2;
// Unlike LBN_ERRSPACE this is -1, and it also differs from CB_ERRSPACE, the message result, which
// is -2.
inline constexpr UINT CBN_ERRSPACE = static_cast<UINT>(-1);
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_DBLCLK = 2;
inline constexpr UINT CBN_SETFOCUS = 3;
inline constexpr UINT CBN_KILLFOCUS = 4;
inline constexpr UINT CBN_EDITCHANGE = 5;
inline constexpr UINT CBN_EDITUPDATE = 6;
inline constexpr UINT CBN_DROPDOWN = 7;
inline constexpr UINT CBN_CLOSEUP = 8;
inline constexpr UINT CBN_SELENDOK = 9;
inline constexpr UINT CBN_SELENDCANCEL = 10;

// Owner drawing.
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
// The actions say why a drawing is asked for, the ODS_ states how the item must look; both are
// bits and may come together.
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
// A selected item with the focus has the state 0x0011, so test single bits and do not compare the
// whole value.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;
// One request to draw an item: the handler paints on `hDC` within `rcItem`, in the look that
// `itemState` gives.
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  // Check for the empty value before using this as an index: as a UINT it is 0xFFFFFFFF.
  UINT itemID = 0;  // -1 (as UINT) for an empty list box that has the focus
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = nullptr;
  HDC hDC = nullptr;
  RECT rcItem;
  // Pointer-sized, so a program can keep the address of its own record here in a 64-bit build too.
  DWORD_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
// Sent once per list box (LBS_OWNERDRAWFIXED) before the first item is drawn, and at its
// creation; itemHeight starts as the height of the list box's font.
struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  // Filled in before the handler runs, so a handler that only needs another height can work from
  // this value.
  UINT itemHeight = 0;
  DWORD_PTR itemData = 0;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
