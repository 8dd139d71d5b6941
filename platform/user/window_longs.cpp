// Window longs: the window data, styles and extra bytes GetWindowLong and SetWindowLong reach.

#include "user/dialog_p.h"
#include "user/handles_p.h"
#include "user/window_p.h"

using user::Window;
using user::windowOf;

namespace user {
namespace {
// Finds the extra long that an index names, or nullptr when it is negative, misaligned or past the
// end. The pointer goes into w->extra and holds only until that vector is resized.
LONG_PTR* extraSlot(Window* w, int index) {
  if (index < 0) return nullptr;
  std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
  // With 8-byte longs and two slots, index 8 is slot 1 at once; index 4 is no multiple of 8, so it
  // is retried as 4 / 4, also slot 1.
  if (index % sizeof(LONG_PTR) != 0 || slot >= w->extra.size()) {
    // Classic offsets count bytes of 4-byte longs; take them as slot numbers too.
    slot = static_cast<std::size_t>(index) / 4;
    if (index % 4 != 0 || slot >= w->extra.size()) return nullptr;
  }
  return &w->extra[slot];
}

void applyStyle(Window* w, DWORD style) {
  DWORD old = w->style;
  // Stored before the calls below, since setEnabled and layoutChrome can run handlers that read
  // the style.
  w->style = style;
  // The XOR leaves just the bits that changed, so an unchanged state causes no Qt call.
  if ((old ^ style) & WS_DISABLED) w->setEnabled(!(style & WS_DISABLED));
  if (((old ^ style) & (WS_HSCROLL | WS_VSCROLL))) {
    // The style bit alone doesn't show a bar: with an empty range, such as min 0 and max 0, it
    // stays hidden.
    w->hscroll.shown = (style & WS_HSCROLL) && w->hscroll.min != w->hscroll.max;
    w->vscroll.shown = (style & WS_VSCROLL) && w->vscroll.min != w->vscroll.max;
    w->layoutChrome();
  }
}
}  // namespace
}  // namespace user

LONG_PTR GetWindowLongPtr(HWND hwnd, int nIndex) {
  Window* w = windowOf(hwnd);
  if (!w) return 0;
  // For a dialog these offsets mean its DialogData, so they are tested before the extra bytes,
  // which use non-negative indexes too.
  if (user::isDialog(w) && nIndex >= 0 && nIndex <= DWL_USER) {
    if (nIndex == DWL_MSGRESULT) return w->dialog->msgResult;
    if (nIndex == DWL_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dialog->proc);
    if (nIndex == DWL_USER) return w->dialog->user;
  }
  switch (nIndex) {
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
    case GWL_ID:
      return w->id;
    case GWL_STYLE:
      // Goes through the signed LONG, so a style with the top bit set comes back negative.
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    case GWL_USERDATA:
      return w->userData;
    default:
      break;
  }
  LONG_PTR* slot = user::extraSlot(w, nIndex);
  return slot ? *slot : 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int nIndex, LONG_PTR v) {
  Window* w = windowOf(hwnd);
  if (!w) return 0;
  // Read before anything is written, because each path returns the previous value. A 0 may thus be
  // a real old value as well as a bad handle.
  LONG_PTR old = GetWindowLongPtr(hwnd, nIndex);
  if (user::isDialog(w) && nIndex >= 0 && nIndex <= DWL_USER) {
    if (nIndex == DWL_MSGRESULT) w->dialog->msgResult = v;
    if (nIndex == DWL_DLGPROC) w->dialog->proc = reinterpret_cast<DLGPROC>(v);
    if (nIndex == DWL_USER) w->dialog->user = v;
    return old;
  }
  switch (nIndex) {
    case GWL_WNDPROC:
      // A null procedure is ignored, so the window keeps one that can be called.
      if (v) w->proc = reinterpret_cast<WNDPROC>(v);
      return old;
    case GWL_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(v);
      return old;
    case GWL_ID:
      w->id = static_cast<int>(v);
      return old;
    case GWL_STYLE:
      user::applyStyle(w, static_cast<DWORD>(v));
      return old;
    case GWL_EXSTYLE:
      w->exStyle = static_cast<DWORD>(v);
      // Qt delivers drags only to widgets that accept drops, so this must follow the style bit
      // that dragEnterEvent and dropEvent test.
      w->setAcceptDrops((w->exStyle & WS_EX_ACCEPTFILES) != 0);
      return old;
    case GWL_USERDATA:
      w->userData = v;
      return old;
    default:
      break;
  }
  if (LONG_PTR* slot = user::extraSlot(w, nIndex)) *slot = v;
  return old;
}

LONG GetWindowLong(HWND hwnd, int nIndex) { return static_cast<LONG>(GetWindowLongPtr(hwnd, nIndex)); }
LONG SetWindowLong(HWND hwnd, int nIndex, LONG v) {
  // Styles are bit sets: passing through DWORD keeps 0x80000000 from being sign-extended when
  // LONG_PTR is wider. Other values keep their sign.
  if (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE) {
    return static_cast<LONG>(SetWindowLongPtr(hwnd, nIndex, static_cast<LONG_PTR>(static_cast<DWORD>(v))));
  }
  return static_cast<LONG>(SetWindowLongPtr(hwnd, nIndex, v));
}
