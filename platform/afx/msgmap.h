// Message map entries for the window messages and control notifications: each entry cracks the
// message's parameters and calls the handler of the class whose map it is in.
#pragma once

#include "afx/CCmdTarget.h"
#include "afx/CPoint.h"
#include "user/user.h"

// Builds message map entries that unpack a window message and call a typed handler. An entry pairs
// a message number with a lambda; when the lambda runs, it splits wParam and lParam through the
// crack helpers, casts the target to ThisClass and calls the handler. Where the sender reads a
// result, the handler's own value or TRUE goes back; otherwise the entry answers 0. Parameters
// follow the 16-bit Windows layout, in which lParam often carries two separate words. Control
// notifications take the shorter way through ON_CONTROL, with only the notification code filled
// in.
class CDC;
class CMenu;
class CScrollBar;
class CWnd;

namespace afx::crack {
// Window handles travel whole in wParam, or as one 16-bit word of lParam (HWND_OF).
CWnd* wnd(WPARAM handle);
// Expects a word already cut out of lParam with ulo or uhi, whereas wnd takes the whole of wParam.
CWnd* wndWord(UINT word);
CDC* dc(WPARAM handle);
CMenu* menu(WPARAM handle);
CScrollBar* scrollBar(UINT word);
// Hands over both packed coordinates as one DWORD and leaves the splitting to CPoint.
inline CPoint point(LPARAM l) { return CPoint(static_cast<DWORD>(l)); }
// The cast to SHORT keeps the sign, which coordinates left of or above the origin need: for lParam
// 0x0014FFF6, lo gives -10 and hi gives 20.
inline int lo(LPARAM l) { return static_cast<SHORT>(LOWORD(static_cast<DWORD>(l))); }
inline int hi(LPARAM l) { return static_cast<SHORT>(HIWORD(static_cast<DWORD>(l))); }
// Without the SHORT cast the word stays in 0 to 65535, so 0xFFF6 is 65526 here; use these for
// handles, codes, counts and flags.
inline UINT ulo(LPARAM l) { return LOWORD(static_cast<DWORD>(l)); }
inline UINT uhi(LPARAM l) { return HIWORD(static_cast<DWORD>(l)); }
}  // namespace afx::crack

// The body is pasted into a lambda without captures, so it can use only t, w and l, and it must
// return on its own. A comma in the body must stand inside parentheses, or the preprocessor takes
// it for another macro argument. The closing comma lets entries follow one another in the map.
#define PELMORA_MSG_ENTRY(msg, body) \
  {static_cast<UINT>(msg), 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { body }},
// ThisClass must name the map's class wherever an entry is expanded. The cast is not checked at
// run time, so an entry may only be run on an object of that class.
#define PELMORA_THIS static_cast<ThisClass*>(t)

// The state fills wParam, while lParam holds the other window in its low word and the minimized
// flag in its high word; Win32 packs these differently.
#define ON_WM_ACTIVATE()                                                                                    \
  PELMORA_MSG_ENTRY(WM_ACTIVATE,                                                                            \
                    PELMORA_THIS->OnActivate(static_cast<UINT>(w), afx::crack::wndWord(afx::crack::ulo(l)), \
                                             afx::crack::uhi(l));                                           \
                    return 0;)
// The low word of lParam is the repeat count and the high word holds the key flags.
#define ON_WM_CHAR()                                                                                    \
  PELMORA_MSG_ENTRY(WM_CHAR,                                                                            \
                    PELMORA_THIS->OnChar(static_cast<UINT>(w), afx::crack::ulo(l), afx::crack::uhi(l)); \
                    return 0;)
#define ON_WM_CLOSE() PELMORA_MSG_ENTRY(WM_CLOSE, (void)w; (void)l; PELMORA_THIS->OnClose(); return 0;)
// The handler's value is returned as it is, because -1 from WM_CREATE makes the window's creation
// fail.
#define ON_WM_CREATE() \
  PELMORA_MSG_ENTRY(WM_CREATE, (void)w; return PELMORA_THIS->OnCreate(reinterpret_cast<LPCREATESTRUCT>(l));)
// One message serves all kinds of control: the low word is the control's window, the high word its
// kind. The brush handle travels back as the LRESULT.
#define ON_WM_CTLCOLOR()                                                       \
  PELMORA_MSG_ENTRY(WM_CTLCOLOR,                                               \
                    return reinterpret_cast<LRESULT>(PELMORA_THIS->OnCtlColor( \
                        afx::crack::dc(w), afx::crack::wndWord(afx::crack::ulo(l)), afx::crack::uhi(l)));)
#define ON_WM_DESTROY() PELMORA_MSG_ENTRY(WM_DESTROY, (void)w; (void)l; PELMORA_THIS->OnDestroy(); return 0;)
#define ON_WM_DRAWITEM()                                                                                  \
  PELMORA_MSG_ENTRY(WM_DRAWITEM,                                                                          \
                    PELMORA_THIS->OnDrawItem(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l)); \
                    return TRUE;)
#define ON_WM_DROPFILES() \
  PELMORA_MSG_ENTRY(WM_DROPFILES, (void)l; PELMORA_THIS->OnDropFiles(reinterpret_cast<HDROP>(w)); return 0;)
// wParam is FALSE when the session goes on after all, so the handler must look at it before it
// cleans up.
#define ON_WM_ENDSESSION() \
  PELMORA_MSG_ENTRY(WM_ENDSESSION, (void)l; PELMORA_THIS->OnEndSession(static_cast<BOOL>(w)); return 0;)
// A nonzero result says the background has been erased; zero leaves it still to be done when
// painting.
#define ON_WM_ERASEBKGND() \
  PELMORA_MSG_ENTRY(WM_ERASEBKGND, (void)l; return PELMORA_THIS->OnEraseBkgnd(afx::crack::dc(w));)
// The scroll code takes all of wParam; the position is the unsigned low word of lParam, so it
// reaches the handler as 0 to 65535, and the scroll bar's handle is the high word.
#define ON_WM_HSCROLL()                                                                             \
  PELMORA_MSG_ENTRY(WM_HSCROLL, PELMORA_THIS->OnHScroll(static_cast<UINT>(w), afx::crack::ulo(l),   \
                                                        afx::crack::scrollBar(afx::crack::uhi(l))); \
                    return 0;)
#define ON_WM_VSCROLL()                                                                             \
  PELMORA_MSG_ENTRY(WM_VSCROLL, PELMORA_THIS->OnVScroll(static_cast<UINT>(w), afx::crack::ulo(l),   \
                                                        afx::crack::scrollBar(afx::crack::uhi(l))); \
                    return 0;)
// The low word is the popup's position in its parent menu, the high word tells whether it is the
// system menu.
#define ON_WM_INITMENUPOPUP()                                                                                \
  PELMORA_MSG_ENTRY(WM_INITMENUPOPUP, PELMORA_THIS->OnInitMenuPopup(afx::crack::menu(w), afx::crack::ulo(l), \
                                                                    afx::crack::uhi(l));                     \
                    return 0;)
// For example, lParam 0x401E0001 gives a count of 1 and flags 0x401E, where 0x4000 means the key
// was already down.
#define ON_WM_KEYDOWN()                                                                                    \
  PELMORA_MSG_ENTRY(WM_KEYDOWN,                                                                            \
                    PELMORA_THIS->OnKeyDown(static_cast<UINT>(w), afx::crack::ulo(l), afx::crack::uhi(l)); \
                    return 0;)
#define ON_WM_KEYUP()                                                                                    \
  PELMORA_MSG_ENTRY(WM_KEYUP,                                                                            \
                    PELMORA_THIS->OnKeyUp(static_cast<UINT>(w), afx::crack::ulo(l), afx::crack::uhi(l)); \
                    return 0;)
// The window passed on is the one gaining the focus; in ON_WM_SETFOCUS it is the one losing it.
#define ON_WM_KILLFOCUS() \
  PELMORA_MSG_ENTRY(WM_KILLFOCUS, (void)l; PELMORA_THIS->OnKillFocus(afx::crack::wnd(w)); return 0;)
#define ON_WM_LBUTTONDBLCLK()                                                                  \
  PELMORA_MSG_ENTRY(WM_LBUTTONDBLCLK,                                                          \
                    PELMORA_THIS->OnLButtonDblClk(static_cast<UINT>(w), afx::crack::point(l)); \
                    return 0;)
#define ON_WM_LBUTTONDOWN()                                                                                  \
  PELMORA_MSG_ENTRY(WM_LBUTTONDOWN, PELMORA_THIS->OnLButtonDown(static_cast<UINT>(w), afx::crack::point(l)); \
                    return 0;)
#define ON_WM_LBUTTONUP()                                                                                \
  PELMORA_MSG_ENTRY(WM_LBUTTONUP, PELMORA_THIS->OnLButtonUp(static_cast<UINT>(w), afx::crack::point(l)); \
                    return 0;)
// The handler writes the item's size into the structure behind lParam, which the sender reads
// after the TRUE comes back.
#define ON_WM_MEASUREITEM()                                                                                \
  PELMORA_MSG_ENTRY(WM_MEASUREITEM, PELMORA_THIS->OnMeasureItem(static_cast<int>(w),                       \
                                                                reinterpret_cast<LPMEASUREITEMSTRUCT>(l)); \
                    return TRUE;)
// The result decides whether the click activates the window and whether the click is then thrown
// away, so it is passed back unchanged.
#define ON_WM_MOUSEACTIVATE()                                               \
  PELMORA_MSG_ENTRY(WM_MOUSEACTIVATE, return PELMORA_THIS->OnMouseActivate( \
                                          afx::crack::wnd(w), afx::crack::ulo(l), afx::crack::uhi(l));)
#define ON_WM_MOUSEMOVE()                                                                                \
  PELMORA_MSG_ENTRY(WM_MOUSEMOVE, PELMORA_THIS->OnMouseMove(static_cast<UINT>(w), afx::crack::point(l)); \
                    return 0;)
#define ON_WM_MOVE() \
  PELMORA_MSG_ENTRY(WM_MOVE, (void)w; PELMORA_THIS->OnMove(afx::crack::lo(l), afx::crack::hi(l)); return 0;)
#define ON_WM_PAINT() PELMORA_MSG_ENTRY(WM_PAINT, (void)w; (void)l; PELMORA_THIS->OnPaint(); return 0;)
// A zero from the handler refuses the end of the session.
#define ON_WM_QUERYENDSESSION() \
  PELMORA_MSG_ENTRY(WM_QUERYENDSESSION, (void)w; (void)l; return PELMORA_THIS->OnQueryEndSession();)
#define ON_WM_RBUTTONDOWN()                                                                                  \
  PELMORA_MSG_ENTRY(WM_RBUTTONDOWN, PELMORA_THIS->OnRButtonDown(static_cast<UINT>(w), afx::crack::point(l)); \
                    return 0;)
#define ON_WM_RBUTTONUP()                                                                                \
  PELMORA_MSG_ENTRY(WM_RBUTTONUP, PELMORA_THIS->OnRButtonUp(static_cast<UINT>(w), afx::crack::point(l)); \
                    return 0;)
// TRUE from the handler stops further processing of the cursor, so it must reach the sender.
#define ON_WM_SETCURSOR()                                                                                  \
  PELMORA_MSG_ENTRY(WM_SETCURSOR, return PELMORA_THIS->OnSetCursor(afx::crack::wnd(w), afx::crack::ulo(l), \
                                                                   afx::crack::uhi(l));)
#define ON_WM_SETFOCUS() \
  PELMORA_MSG_ENTRY(WM_SETFOCUS, (void)l; PELMORA_THIS->OnSetFocus(afx::crack::wnd(w)); return 0;)
// lParam is used whole: it is a status code, and 0 when the change came from a ShowWindow call.
#define ON_WM_SHOWWINDOW()                                                                                 \
  PELMORA_MSG_ENTRY(WM_SHOWWINDOW, PELMORA_THIS->OnShowWindow(static_cast<BOOL>(w), static_cast<UINT>(l)); \
                    return 0;)
#define ON_WM_SIZE() \
  PELMORA_MSG_ENTRY( \
      WM_SIZE, PELMORA_THIS->OnSize(static_cast<UINT>(w), afx::crack::lo(l), afx::crack::hi(l)); return 0;)
// lParam goes on unsplit, since its meaning depends on the command. The system uses the low four
// bits of wParam itself, so handlers compare commands after masking with 0xFFF0.
#define ON_WM_SYSCOMMAND() \
  PELMORA_MSG_ENTRY(WM_SYSCOMMAND, PELMORA_THIS->OnSysCommand(static_cast<UINT>(w), l); return 0;)
#define ON_WM_TIMER() \
  PELMORA_MSG_ENTRY(WM_TIMER, (void)l; PELMORA_THIS->OnTimer(static_cast<UINT>(w)); return 0;)
#define ON_WM_WININICHANGE()                                                                             \
  PELMORA_MSG_ENTRY(WM_WININICHANGE, (void)w; PELMORA_THIS->OnWinIniChange(reinterpret_cast<LPCSTR>(l)); \
                    return 0;)

// Control notifications, handled as void memberFxn().
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
// List boxes send this only when they have the LBS_NOTIFY style.
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
// Comes only from combo boxes with an edit field, so never from a CBS_DROPDOWNLIST one.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
