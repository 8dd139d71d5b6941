// USER menus and accelerators; part of user/user.h, which includes it.
#pragma once

#include "kernel/types.h"
#include "user/message.h"
#include "user/window.h"

inline constexpr UINT MF_INSERT = 0x0000;
inline constexpr UINT MF_CHANGE = 0x0080;
inline constexpr UINT MF_APPEND = 0x0100;
inline constexpr UINT MF_DELETE = 0x0200;
inline constexpr UINT MF_REMOVE = 0x1000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
// Last item of a level in a menu resource table.
inline constexpr UINT MF_END = 0x0080;
inline constexpr UINT MF_HELP = 0x4000;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT MF_MOUSESELECT = 0x8000;

HMENU LoadMenu(HINSTANCE hinst, LPCSTR lpszMenuName);
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Also destroys its popups.
BOOL DestroyMenu(HMENU hmenu);
// MF_POPUP items take the popup HMENU as idNewItem.
BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT_PTR idNewItem, LPCSTR lpszNewItem);
BOOL InsertMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT_PTR idNewItem, LPCSTR lpszNewItem);
BOOL ModifyMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT_PTR idNewItem, LPCSTR lpszNewItem);
// DeleteMenu destroys a popup of the item, RemoveMenu does not.
BOOL DeleteMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
BOOL RemoveMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
// The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED), -1 when there is no such item. By
// command, items of popups are found too.
BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck);
UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags);
int GetMenuString(HMENU hmenu, UINT idItem, LPSTR lpsz, int cbMax, UINT fuFlags);
HMENU GetSubMenu(HMENU hmenu, int nPos);
int GetMenuItemCount(HMENU hmenu);
// The command of the item at nPos; -1 (as UINT) for a popup or no item, 0 for a separator.
UINT GetMenuItemID(HMENU hmenu, int nPos);
HMENU GetMenu(HWND hwnd);
// Shows the menu bar; WM_INITMENU and then WM_INITMENUPOPUP reach the window before a popup
// opens, and a chosen item sends WM_COMMAND.
BOOL SetMenu(HWND hwnd, HMENU hmenu);
void DrawMenuBar(HWND hwnd);
HMENU GetSystemMenu(HWND hwnd, BOOL fRevert);
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
BOOL TrackPopupMenu(HMENU hmenu, UINT fuFlags, int x, int y, int nReserved, HWND hwnd, const RECT* lprc);

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
struct ACCEL {
  BYTE fVirt = 0;  // FVIRTKEY: key is a VK_ code, else an ANSI character (WM_CHAR)
  WORD key = 0;
  WORD cmd = 0;
};
HACCEL LoadAccelerators(HINSTANCE hinst, LPCSTR lpszTableName);
// For a key message matching an entry, sends WM_COMMAND (MAKELONG(0, 1) in lParam) to hwnd, after
// WM_INITMENU / WM_INITMENUPOPUP when the command is in its menu, unless the item is disabled;
// TRUE when the message was taken.
int TranslateAccelerator(HWND hwnd, HACCEL haccl, LPMSG lpmsg);
