// CSharedIcons: the icons the folder items extract from files, one per file and index, shared by
// every item that shows it, and the programs found for them during one paint. A folder that names
// the same program many times holds its icon once, and extracts it once.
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

  // FindExecutable's result for the file in the directory. While a Batch lives (one paint of the
  // folder window), an answer is remembered for the same file and directory, as the files do not
  // change in the middle of a paint and many items name the same program.
  static HINSTANCE FindExecutable(LPCSTR lpszFile, LPCSTR lpszDirectory, LPSTR lpszResult);
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
};
