// What the window classes of the framework share inside it.
// Private to the afx module: its own sources and tests include this; nothing else does.
#pragma once

#include <QLoggingCategory>

#include "kernel/types.h"
#include "user/user.h"

class CWnd;

namespace afx {

Q_DECLARE_LOGGING_CATEGORY(lcAfx)

// While it lives, the next window created on this thread is attached to pWnd (and subclassed
// when its class procedure is not the framework's) before its first message.
class CreationScope {
 public:
  explicit CreationScope(CWnd* pWnd);
  ~CreationScope();
  CreationScope(const CreationScope&) = delete;
  CreationScope& operator=(const CreationScope&) = delete;
  // TRUE while pWnd is still waiting for its window.
  static bool pending(const CWnd* pWnd);

 private:
  CWnd* previous_;
};

// Lets pWnd handle one message, with the message kept for CWnd::Default and no exception let
// out; after WM_NCDESTROY the object lets go of the window.
LRESULT callWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void finishDestroy(CWnd* pWnd, HWND hWnd);

// While it lives, control notifications from the children of hWnd are not dispatched.
class LockoutNotify {
 public:
  explicit LockoutNotify(HWND hWnd);
  ~LockoutNotify();
  LockoutNotify(const LockoutNotify&) = delete;
  LockoutNotify& operator=(const LockoutNotify&) = delete;

 private:
  HWND previous_;
};

}  // namespace afx
