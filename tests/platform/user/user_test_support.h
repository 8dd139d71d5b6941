// Helpers of the user tests: a window class whose procedure records the messages it gets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "user/user.h"

namespace usertest {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Messages the recording procedure keeps (others go unrecorded to DefWindowProc too).
inline std::vector<Seen>& seen() {
  static std::vector<Seen> s;
  return s;
}

// A handler a test puts in for one message; it returns true when it answered (result in *r).
using Hook = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
inline Hook& hook() {
  static Hook h;
  return h;
}

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  seen().push_back({hwnd, msg, wParam, lParam});
  LRESULT r = 0;
  if (hook() && hook()(hwnd, msg, wParam, lParam, &r)) return r;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Registers "Recorder" (CS_DBLCLKS, white background) once.
inline void registerRecorder() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = RecordingProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = "Recorder";
  RegisterClass(&wc);
}

// The messages seen for one window, in order, keeping only those in `wanted`.
inline std::vector<UINT> messagesOf(HWND hwnd, const std::vector<UINT>& wanted) {
  std::vector<UINT> out;
  for (const Seen& s : seen()) {
    if (s.hwnd != hwnd) continue;
    for (UINT w : wanted) {
      if (s.msg == w) out.push_back(s.msg);
    }
  }
  return out;
}

inline void clearSeen() { seen().clear(); }

}  // namespace usertest
