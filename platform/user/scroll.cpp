// The scroll bars of windows with WS_HSCROLL / WS_VSCROLL, and ScrollWindow. The bars only
// report what the user does (WM_HSCROLL / WM_VSCROLL); the thumb moves when the program says so.
#include <QScrollBar>

#include "user/class_p.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/paint_p.h"
#include "user/scroll_p.h"
#include "user/window_p.h"

namespace user {
namespace {

// Ties each window's two ScrollStates to Qt scroll bars and scrolls client pixels. The state, not
// the bar, holds the position that counts: a user action goes out as a message through sendScroll,
// the program answers with SetScrollPos, and sync copies the state into the bar. SetScrollRange
// needs a bar, so it does nothing until createScrollBars has run. ScrollWindow works apart from
// the bars, on pixels, the invalid region and the child windows.
ScrollState* stateOf(Window* w, int bar) {
  if (!w) return nullptr;
  if (bar == SB_HORZ) return &w->hscroll;
  if (bar == SB_VERT) return &w->vscroll;
  return nullptr;
}

UINT codeFor(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
      return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
      return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
      return SB_THUMBTRACK;
    default:
      return SB_ENDSCROLL;
  }
}

void sendScroll(Window* w, ScrollState& s, UINT code, int pos) {
  // The bar is told apart by address, so s has to be the window's own member and not a copy.
  UINT msg = (&s == &w->hscroll) ? WM_HSCROLL : WM_VSCROLL;
  // The position travels in one 16-bit word, so 70000 arrives as 4464.
  w->send(msg, code, MAKELPARAM(WORD(SHORT(pos)), 0));
}

// Both handlers keep a reference to s, so the state must stay at its address while the bar can
// still signal. The bar is a child of w, and Qt deletes it with the window.
void wire(Window* w, ScrollState& s, Qt::Orientation o) {
  s.bar = new QScrollBar(o, w);
  s.bar->hide();
  s.bar->setFocusPolicy(Qt::NoFocus);
  QScrollBar* bar = s.bar;
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [w, &s, bar](int action) {
    if (w->dead() || action == QAbstractSlider::SliderNoAction) return;
    if (action == QAbstractSlider::SliderMove) {
      s.tracking = true;
      // A drag reports where the thumb is under the mouse, while the other actions report the
      // stored position. The tracking flag lets the release handler tell a real drag from a press
      // that never moved the thumb.
      sendScroll(w, s, SB_THUMBTRACK, bar->sliderPosition());
      return;
    }
    sendScroll(w, s, codeFor(action), s.pos);
    // The program may destroy the window while it handles the message, so dead() is asked again
    // before the state or the bar is used.
    if (w->dead()) return;
    sendScroll(w, s, SB_ENDSCROLL, s.pos);
    // The program moves the thumb; where the user's action put it does not count.
    if (!w->dead()) bar->setSliderPosition(s.pos);
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [w, &s, bar] {
    if (w->dead() || !s.tracking) return;
    s.tracking = false;
    sendScroll(w, s, SB_THUMBPOSITION, bar->sliderPosition());
    if (!w->dead()) sendScroll(w, s, SB_ENDSCROLL, s.pos);
    // Puts the thumb at the position the program stored; if it ignored the drag, the thumb jumps
    // back.
    if (!w->dead()) bar->setValue(s.pos);
  });
}

void sync(ScrollState& s) {
  if (!s.bar) return;
  QSignalBlocker block(s.bar);
  s.bar->setRange(s.min, s.max);
  // A range of 0 to 100 gives a page step of 12; a range of 0 to 5 would give 0, so it is raised
  // to 1.
  s.bar->setPageStep(std::max(1, (s.max - s.min) / 8));
  s.bar->setValue(s.pos);
}

}  // namespace

void createScrollBars(Window* w) {
  // For the other class kinds bar stays null, which is why the functions below test it.
  if (w->cls->kind != ClassKind::custom && w->cls->kind != ClassKind::dialog) return;
  wire(w, w->hscroll, Qt::Horizontal);
  wire(w, w->vscroll, Qt::Vertical);
  // A window made with a scroll bar style shows it until a range hides it.
  w->hscroll.shown = (w->style & WS_HSCROLL) != 0;
  w->vscroll.shown = (w->style & WS_VSCROLL) != 0;
  if (w->hscroll.shown) w->hscroll.max = 100;
  if (w->vscroll.shown) w->vscroll.max = 100;
  sync(w->hscroll);
  sync(w->vscroll);
}

}  // namespace user

using user::Window;
using user::windowOf;

void SetScrollRange(HWND hwnd, int fnBar, int nMin, int nMax, BOOL fRedraw) {
  Window* w = windowOf(hwnd);
  user::ScrollState* s = user::stateOf(w, fnBar);
  if (!s || !s->bar) return;
  s->min = nMin;
  // A reversed range collapses onto nMin: 10 and 5 give 10 to 10. std::clamp on the next line
  // needs a lower bound that is not above the upper one.
  s->max = std::max(nMin, nMax);
  s->pos = std::clamp(s->pos, s->min, s->max);
  bool show = nMin != nMax;
  DWORD bit = fnBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
  w->style = show ? (w->style | bit) : (w->style & ~bit);
  user::sync(*s);
  if (s->shown != show) {
    s->shown = show;
    w->layoutChrome();
  }
}

void GetScrollRange(HWND hwnd, int fnBar, int* lpnMin, int* lpnMax) {
  user::ScrollState* s = user::stateOf(windowOf(hwnd), fnBar);
  // A hidden bar reports 0 to 0 although its stored range is kept.
  if (lpnMin) *lpnMin = s && s->shown ? s->min : 0;
  if (lpnMax) *lpnMax = s && s->shown ? s->max : 0;
}

int SetScrollPos(HWND hwnd, int fnBar, int nPos, BOOL fRedraw) {
  user::ScrollState* s = user::stateOf(windowOf(hwnd), fnBar);
  if (!s) return 0;
  int old = s->pos;
  s->pos = std::clamp(nPos, s->min, s->max);
  user::sync(*s);
  return old;
}

int GetScrollPos(HWND hwnd, int fnBar) {
  user::ScrollState* s = user::stateOf(windowOf(hwnd), fnBar);
  return s ? s->pos : 0;
}

void ShowScrollBar(HWND hwnd, int fnBar, BOOL fShow) {
  Window* w = windowOf(hwnd);
  if (!w) return;
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (fnBar != bar && fnBar != SB_BOTH) continue;
    user::ScrollState* s = user::stateOf(w, bar);
    DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    // The style bit changes even when the window has no bar; the layout is redone just when
    // visibility differs. The stored range stays as it was.
    w->style = fShow ? (w->style | bit) : (w->style & ~bit);
    if (s->bar && s->shown != bool(fShow)) {
      s->shown = fShow != FALSE;
      w->layoutChrome();
    }
  }
}

BOOL EnableScrollBar(HWND hwnd, int fnSBFlags, UINT fuArrowFlags) {
  Window* w = windowOf(hwnd);
  if (!w) return FALSE;
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (fnSBFlags != bar && fnSBFlags != SB_BOTH) continue;
    // The bar is enabled or disabled as a whole, so a flag for a single arrow disables all of it.
    if (user::ScrollState* s = user::stateOf(w, bar); s && s->bar)
      s->bar->setEnabled(fuArrowFlags == ESB_ENABLE_BOTH);
  }
  return TRUE;
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip) {
  user::guarded<int>(0, [&] {
    Window* w = windowOf(hwnd);
    if (!w || (dx == 0 && dy == 0)) return 0;
    QRect client(QPoint(), w->clientArea().size());
    // RECT excludes its right and bottom edges while QRect built from two points includes them,
    // hence the -1: left 0 and right 10 cover pixels 0 to 9.
    QRect area = lprcScroll ? QRect(QPoint(lprcScroll->left, lprcScroll->top),
                                    QPoint(lprcScroll->right - 1, lprcScroll->bottom - 1)) &
                                  client
                            : client;
    if (lprcClip)
      area &= QRect(QPoint(lprcClip->left, lprcClip->top), QPoint(lprcClip->right - 1, lprcClip->bottom - 1));
    if (area.isEmpty()) return 0;
    QPoint o = w->clientOrigin();
    // Qt moves the pixels it has; what the move uncovers becomes invalid here, and what was
    // invalid moves with the pixels.
    w->scroll(dx, dy, area.translated(o));
    // The invalid region is in client coordinates; Qt's scroll takes widget coordinates, hence the
    // shift by o. With an area 100 wide, dx 10 and columns 0 to 19 invalid, the invalid part moves
    // to 10 to 29 and columns 0 to 9 are uncovered, leaving 0 to 29 to paint.
    QRegion moved = (w->invalid & area).translated(dx, dy) & area;
    w->invalid = (w->invalid - area) | moved;
    QRegion uncovered = QRegion(area) - QRegion(area.translated(dx, dy));
    w->requested |= uncovered.translated(o);
    user::invalidateClient(w, uncovered, true);
    if (!lprcScroll) {
      for (Window* c : user::childrenOf(w)) c->move(c->pos() + QPoint(dx, dy));
    }
    return 0;
  });
}
