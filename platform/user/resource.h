// The resources of a program (strings, menus, accelerators, dialog templates, icons and cursors),
// written as C++ tables in the program's res/ folder and registered for its instance at start-up.
// LoadString, LoadMenu, LoadAccelerators, DialogBox, CreateDialog, LoadIcon and LoadCursor then
// find them by instance and ID.
#pragma once

#include <span>

#include "user/user.h"

struct STRING_RESOURCE {
  UINT id = 0;
  LPCSTR text = nullptr;
};

// A menu as the classic menu template lays it out: items in order, a MF_POPUP item followed by
// the items of its popup, MF_END on the last item of each level.
struct MENU_ITEM {
  UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MF_END...
  UINT id = 0;
  LPCSTR text = nullptr;
};
struct MENU_RESOURCE {
  UINT id = 0;
  std::span<const MENU_ITEM> items;
};

struct ACCEL_RESOURCE {
  UINT id = 0;
  std::span<const ACCEL> entries;
};

// One control of a dialog template: its class ("BUTTON", "EDIT", "STATIC", "LISTBOX",
// "COMBOBOX" or a registered class), its text ("#n" names icon n for SS_ICON statics), ID,
// style (WS_CHILD and WS_VISIBLE are added) and rectangle in dialog units.
struct DLGITEMTEMPLATE {
  LPCSTR className = nullptr;
  LPCSTR text = nullptr;
  int id = 0;
  DWORD style = 0;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
};
// A dialog template: style (with DS_SETFONT the font below, else the system font), rectangle in
// dialog units relative to the owner's client area (the screen with DS_ABSALIGN or no owner),
// caption, font and the controls in tab order.
struct DLGTEMPLATE {
  DWORD style = 0;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  LPCSTR caption = nullptr;
  WORD pointSize = 0;
  LPCSTR faceName = nullptr;
  std::span<const DLGITEMTEMPLATE> items;
  DWORD exStyle = 0;
};
struct DIALOG_RESOURCE {
  UINT id = 0;
  const DLGTEMPLATE* dialog = nullptr;
};

// An icon or cursor drawn as a text picture: rows of equal length, each character a pixel whose
// colour the palette gives; characters missing from the palette are transparent.
struct PICTURE_COLOR {
  char key = ' ';
  COLORREF color = 0;
};
struct PICTURE_RESOURCE {
  UINT id = 0;
  std::span<const LPCSTR> rows;
  std::span<const PICTURE_COLOR> palette;
  POINT hotSpot;  // cursors
};

struct RESOURCES {
  std::span<const STRING_RESOURCE> strings;
  std::span<const MENU_RESOURCE> menus;
  std::span<const ACCEL_RESOURCE> accelerators;
  std::span<const DIALOG_RESOURCE> dialogs;
  std::span<const PICTURE_RESOURCE> icons;
  std::span<const PICTURE_RESOURCE> cursors;
};

// Makes the tables the resources of hinst (registering again replaces them). The tables must
// live as long as the instance uses them; static tables do.
void RegisterResources(HINSTANCE hinst, const RESOURCES* resources);
