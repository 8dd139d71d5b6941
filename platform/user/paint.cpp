// Invalidation and painting: the classic invalid area with its erase flag, kept beside Qt's
// update requests; WM_PAINT runs inside the widget's paint event, where BeginPaint hands out a DC
// on the widget's painter.
#include <QPaintEvent>
#include <QPainter>

#include "gdi/dc_p.h"
#include "gdi/gdi.h"
#include "user/accessible_p.h"
#include "user/class_p.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/metrics_p.h"
#include "user/paint_p.h"
#include "user/window_p.h"

namespace user {
namespace {

QRegion clientRegion(const Window* w, const RECT* lprc) {
  QRect c(QPoint(), w->clientArea().size());
  if (!lprc) return QRegion(c);
  return QRegion(QRect(QPoint(lprc->left, lprc->top), QPoint(lprc->right - 1, lprc->bottom - 1))) & c;
}

RECT toRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

HBRUSH classBrush(const Window* w) {
  HBRUSH b = w->cls->wc.hbrBackground;
  auto v = reinterpret_cast<std::uintptr_t>(b);
  // A system colour index + 1 stands for that colour's brush.
  if (v > 0 && v <= 21) return sysColorBrush(static_cast<int>(v - 1));
  return b;
}

void invalidateClient(Window* w, const QRegion& region, bool erase) {
  if (region.isEmpty()) return;
  w->invalid |= region;
  if (erase) w->erasePending = true;
  QRegion widgetRegion = region.translated(w->clientOrigin());
  w->requested |= widgetRegion;
  w->update(widgetRegion);
}

void paintWindow(Window* w, QPaintEvent* e) {
  QRect client = w->clientArea();
  // Parts Qt repaints on its own (newly shown or uncovered) are invalid and must be erased.
  QRegion fresh = (e->region() - w->requested) & client;
  w->requested = QRegion();
  if (!fresh.isEmpty()) {
    w->invalid |= fresh.translated(-client.topLeft());
    w->erasePending = true;
  }
  if (w->invalid.isEmpty()) return;
  QPainter painter(w);
  painter.translate(client.topLeft());
  painter.setClipRegion(w->invalid);
  w->painter = &painter;
  w->painting = true;
  HWND hwnd = w->hwnd;
  w->send(WM_PAINT, 0, 0);
  if (windowOf(hwnd)) {
    w->painter = nullptr;
    w->painting = false;
    // Whatever the handler left unpainted is not asked for again.
    w->invalid = QRegion();
    w->erasePending = false;
    accessiblePainted(w);
  }
}

}  // namespace user

using user::Window;
using user::windowOf;

void InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase) {
  Window* w = windowOf(hwnd);
  if (w) user::invalidateClient(w, user::clientRegion(w, lprc), fErase != FALSE);
}

void ValidateRect(HWND hwnd, const RECT* lprc) {
  Window* w = windowOf(hwnd);
  if (!w) return;
  w->invalid -= user::clientRegion(w, lprc);
  if (w->invalid.isEmpty()) w->erasePending = false;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL fErase) {
  Window* w = windowOf(hwnd);
  if (!w) return FALSE;
  QRect r = w->invalid.boundingRect();
  if (lprc) *lprc = w->invalid.isEmpty() ? RECT{} : user::toRect(r);
  return w->invalid.isEmpty() ? FALSE : TRUE;
}

void UpdateWindow(HWND hwnd) {
  Window* w = windowOf(hwnd);
  if (!w || w->invalid.isEmpty() || !w->isVisible() || w->painting) return;
  w->repaint(w->invalid.translated(w->clientOrigin()));
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps) {
  return user::guarded<HDC>(nullptr, [&]() -> HDC {
    Window* w = windowOf(hwnd);
    if (!w || !lpps) return nullptr;
    *lpps = PAINTSTRUCT{};
    QRegion area = w->invalid;
    lpps->rcPaint = area.isEmpty() ? RECT{} : user::toRect(area.boundingRect());
    HDC hdc = w->painting && w->painter ? gdi::createDC(w->painter, area)
                                        : gdi::createMeasureDC(w->clientArea().size(), w);
    if (!hdc) return nullptr;
    lpps->hdc = hdc;
    bool erase = w->erasePending;
    w->erasePending = false;
    w->invalid = QRegion();
    if (erase) lpps->fErase = w->send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
  });
}

void EndPaint(HWND, const PAINTSTRUCT* lpps) {
  if (lpps && lpps->hdc) gdi::releaseDC(lpps->hdc);
}

HDC GetDC(HWND hwnd) {
  return user::guarded<HDC>(nullptr, [&]() -> HDC {
    Window* w = windowOf(hwnd);
    if (!w) return nullptr;
    // Inside WM_PAINT the DC draws like the paint DC (without its clipping).
    if (w->painting && w->painter)
      return gdi::createDC(w->painter, QRegion(QRect(QPoint(), w->clientArea().size())));
    return gdi::createMeasureDC(w->clientArea().size(), w);
  });
}

int ReleaseDC(HWND, HDC hdc) { return gdi::releaseDC(hdc) ? 1 : 0; }
