// CSharedIcons: the icons the folder items extract from files, one per file and index, shared by
// every item that shows it. A folder that names the same program many times holds its icon
// once, and extracts it once.
#pragma once

#include "gdi/gdi.h"
#include "kernel/types.h"

class CSharedIcons {
 public:
  // ExtractIcon's result for the file and index: a shared icon, which the caller gives back with
  // Release, or NULL (no icon at that index) or 1 (no icon file), which it does not.
  static HICON Extract(HINSTANCE hInstance, LPCSTR lpszFile, UINT nIndex);
  // Gives back an icon Extract handed out; the last holder's Release destroys it.
  static void Release(HICON hIcon);
  // How many distinct icons are held now.
  static int GetCount();
};
