// Statics: text, icons, rectangles and frames, drawn with the classic calls in the colours the
// parent gives through WM_CTLCOLOR.
#include "gdi/gdi.h"
#include "user/class_p.h"
#include "user/controls_p.h"
#include "user/handles_p.h"
#include "user/metrics_p.h"

namespace user {
namespace {

// Paints a static control as a filled rectangle, a frame, an icon or text, chosen by the type in
// the low bits of the window style. StaticProc creates the data on WM_CREATE, which the icon
// messages and painting rely on, and repaints when text, icon or enabled state changes. Text is
// read from the window at each paint; the data holds just the icon and whether the control must
// destroy it. An owned icon is destroyed when another replaces it or when the window goes.
struct StaticData : ControlData {
  HICON icon = nullptr;
  bool ownsIcon = false;
};

StaticData* dataOf(Window* w) { return static_cast<StaticData*>(w->control.get()); }
DWORD typeOf(const Window* w) { return w->style & 0x1F; }

UINT textFormat(const Window* w) {
  UINT flags = (w->style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  switch (typeOf(w)) {
    case SS_CENTER:
      return flags | DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_RIGHT:
      return flags | DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_SIMPLE:
      return flags | DT_LEFT | DT_SINGLELINE;
    case SS_LEFTNOWORDWRAP:
      return flags | DT_LEFT | DT_EXPANDTABS;
    default:
      return flags | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
  }
}

int shapeColor(DWORD type) {
  switch (type) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME:
      return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME:
      return COLOR_BACKGROUND;
    default:
      return COLOR_WINDOW;
  }
}

void setIcon(Window* w, HICON icon, bool owns) {
  StaticData* d = dataOf(w);
  // Destroys the previous icon just when the control loaded it itself; one given through
  // STM_SETICON stays the caller's. Setting the same handle again must not destroy it, as it is
  // about to be used.
  if (d->ownsIcon && d->icon && d->icon != icon) DestroyIcon(d->icon);
  d->icon = icon;
  d->ownsIcon = owns;
  // An icon static takes the icon's size.
  if (icon) w->resize(32, 32);
  InvalidateRect(w->hwnd, nullptr, TRUE);
}

void paint(Window* w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w->hwnd, &ps);
  RECT rc;
  GetClientRect(w->hwnd, &rc);
  DWORD type = typeOf(w);
  // The range tests here and below rely on the three rectangle types, and likewise the three frame
  // types, having consecutive values.
  if (type >= SS_BLACKRECT && type <= SS_WHITERECT) {
    FillRect(dc, &rc, sysColorBrush(shapeColor(type)));
  } else if (type >= SS_BLACKFRAME && type <= SS_WHITEFRAME) {
    FrameRect(dc, &rc, sysColorBrush(shapeColor(type)));
  } else {
    HWND parent = GetParent(w->hwnd);
    // The parent gets the DC before any text is drawn, so it can set the colours there; the brush
    // it returns fills the background, and null leaves that unpainted.
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
                                                      MAKELPARAM(WORD_OF(w->hwnd), CTLCOLOR_STATIC)));
    if (brush) FillRect(dc, &rc, brush);
    if (type == SS_ICON) {
      if (dataOf(w)->icon) DrawIcon(dc, 0, 0, dataOf(w)->icon);
    } else {
      HGDIOBJ oldFont = w->font ? SelectObject(dc, w->font) : nullptr;
      // Comes after WM_CTLCOLOR so that the disabled grey replaces the parent's text colour.
      if (w->style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      DrawText(dc, w->text.c_str(), -1, &rc, textFormat(w));
      if (oldFont) SelectObject(dc, oldFont);
    }
  }
  EndPaint(w->hwnd, &ps);
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = windowOf(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_CREATE:
      w->control = std::make_unique<StaticData>();
      // For an icon static the window text is the name of an icon resource of the instance. The
      // icon is loaded here, so the control owns it.
      if (typeOf(w) == SS_ICON && !w->text.empty()) {
        if (HICON icon = LoadIcon(w->instance, w->text.c_str())) setIcon(w, icon, true);
      }
      return 0;
    case WM_SETTEXT:
      DefWindowProc(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case STM_SETICON: {
      HICON old = dataOf(w)->icon;
      setIcon(w, reinterpret_cast<HICON>(wParam), false);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(dataOf(w)->icon);
    case WM_PAINT:
      paint(w);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_NCDESTROY:
      // StaticData has no destructor to free the icon, so it happens here; the data is null if
      // WM_CREATE never ran.
      if (StaticData* d = dataOf(w); d && d->ownsIcon && d->icon) DestroyIcon(d->icon);
      return 0;
    default:
      return controlDefault(w, msg, wParam, lParam);
  }
}

}  // namespace user
