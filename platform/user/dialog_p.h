// Dialogs inside the user module (dialog.cpp): a dialog's data and its default processing.
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: tests/support/automation.
#pragma once

#include <functional>

#include "user/dialoghook_p.h"
#include "user/window_p.h"

namespace user {

// A dialog's own data (DWL_ values, default button, font, modal state).
struct DialogData {
  DLGPROC proc = nullptr;
  LONG_PTR msgResult = 0;
  LONG_PTR user = 0;
  int defId = 0;
  HFONT font = nullptr;
  bool ownsFont = false;
  bool modal = false;
  bool ended = false;
  int result = 0;
  HWND lastFocus = nullptr;
  int baseX = 4;  // dialog base units of the dialog's font, in pixels
  int baseY = 8;
  int templateId = -1;  // the template's resource ID, -1 for an indirect one
};

bool isDialog(const Window* w);
// What DefWindowProc does for a window of the dialog class.
LRESULT dialogDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace user
