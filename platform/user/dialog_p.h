// Dialogs inside the user module (dialog.cpp): a dialog's data, its default processing and the
// hook automation uses.
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include <functional>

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

// Called once for every modal dialog, when its loop starts (automation).
void setModalDialogHook(std::function<void(HWND)> hook);
const std::function<void(HWND)>& modalDialogHook();

}  // namespace user
