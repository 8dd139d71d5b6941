// Window classes: the registered classes and the predefined ones (classes.cpp).
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: tests/support/automation.
#pragma once

#include <string>

#include "user/user.h"

namespace user {

enum class ClassKind { custom, button, edit, statik, listbox, combobox, dialog };

struct WindowClass {
  std::string name;
  WNDCLASS wc;
  ClassKind kind = ClassKind::custom;
  bool system = false;
};

const WindowClass* findClass(LPCSTR name, HINSTANCE hinst);
// Registers the predefined classes once.
void ensureSystemClasses();

// The window procedures of the predefined classes (controls_*.cpp, dialog.cpp).
LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace user
