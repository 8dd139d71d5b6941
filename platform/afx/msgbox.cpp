// AfxMessageBox: the framework's message boxes, captioned with the program's name.
#include "afx/afx.h"
#include "afx/afx_p.h"
#include "user/user.h"

namespace afx {
AppState& appState() {
  static AppState state;
  return state;
}
}  // namespace afx

LPCSTR AfxGetAppName() {
  const std::string& name = afx::appState().name;
  return name.empty() ? nullptr : name.c_str();
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
  const afx::AppState& app = afx::appState();
  HWND owner = app.ownerWindow ? app.ownerWindow() : nullptr;
  return MessageBox(owner, lpszText, AfxGetAppName(), nType);
}
