// A window's own scroll bars (scroll.cpp).
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include <QScrollBar>

namespace user {

class Window;

struct ScrollState {
  QScrollBar* bar = nullptr;
  int min = 0;
  int max = 0;
  int pos = 0;
  bool shown = false;
  bool tracking = false;
};

void createScrollBars(Window* w);

}  // namespace user
