// Device contexts: painter DCs on widgets and images, measuring DCs, their state and mapping.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "gdi/dc_p.h"
#include "gdi/object_p.h"
#include "host/application.h"
#include "host/preload.h"

namespace gdi {
namespace {

// Hands out device contexts as HDC handles and applies the GDI state calls to them. The create
// functions build a DeviceContext on an owned painter, a borrowed one or none, fill in resolution
// and defaults, then publish it in a mutex-guarded set of live addresses. An HDC is the object's
// address, and lookupDC accepts it just while it is in that set. Origin changes are pushed to the
// painter through applyTransform, while the clip stays in device pixels and is shifted when read.
// releaseDC takes the address out of the set, finishes the painter and deletes the object.
std::mutex& dcMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<DeviceContext*>& liveDCs() {
  static std::unordered_set<DeviceContext*> s;
  return s;
}

// Colours, background mode and origins not set here keep the values DeviceContext is constructed
// with.
void setDefaults(DeviceContext& dc) {
  dc.font = GetStockObject(SYSTEM_FONT);
  dc.fontData = nullptr;
  dc.brush = GetStockObject(WHITE_BRUSH);
  dc.brushColor = Qt::white;
  dc.pen = GetStockObject(BLACK_PEN);
  dc.penColor = Qt::black;
}

// Runs before registerDC. The device wins if it reports a positive resolution on both axes, then
// the primary screen. With neither, the fields are left as they were. The floor of 1 matters
// because GetDeviceCaps divides by these values.
void setResolution(DeviceContext& dc, const QPaintDevice* device) {
  if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0) {
    dc.logPixelsX = device->logicalDpiX();
    dc.logPixelsY = device->logicalDpiY();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    dc.logPixelsX = std::max(1, qRound(screen->logicalDotsPerInchX()));
    dc.logPixelsY = std::max(1, qRound(screen->logicalDotsPerInchY()));
  }
}

// Ownership passes from the unique_ptr to the live set, which holds raw pointers, so releaseDC is
// what must delete the object. Fonts are waited for before the lock is taken, so lookups in other
// threads aren't held up meanwhile.
HDC registerDC(std::unique_ptr<DeviceContext> dc) {
  host::waitForFonts();  // text is drawn and measured through DCs
  std::lock_guard lock(dcMutex());
  DeviceContext* raw = dc.release();
  liveDCs().insert(raw);
  return reinterpret_cast<HDC>(raw);
}

}  // namespace

// Must run after each origin change. The matrix is rebuilt from base each time, so repeated calls
// don't add up. The offset applies first, then base: with offset (10, 5) and a base that moves by
// (100, 0), logical (0, 0) lands at (110, 5). A measuring DC has no painter and needs none of
// this.
void DeviceContext::applyTransform() {
  if (!painter) return;
  painter->setWorldTransform(QTransform::fromTranslate(offset().x(), offset().y()) * base);
}

// The address is only compared with the set and not followed, so a stale or foreign handle gives
// nullptr.
DeviceContext* lookupDC(HDC hdc) {
  if (!hdc) return nullptr;
  std::lock_guard lock(dcMutex());
  auto* dc = reinterpret_cast<DeviceContext*>(hdc);
  return liveDCs().count(dc) ? dc : nullptr;
}

HDC createDC(QPaintDevice* device, const QRegion& clip) {
  return guarded<HDC>(nullptr, [&]() -> HDC {
    if (!device) return nullptr;
    host::ensureApplication();
    auto dc = std::make_unique<DeviceContext>();
    dc->ownPainter = std::make_unique<QPainter>();
    // If painting can't begin on the device, the unique_ptr frees the half-built DC and no handle
    // is ever registered.
    if (!dc->ownPainter->begin(device)) return nullptr;
    dc->painter = dc->ownPainter.get();
    dc->size = QSize(device->width(), device->height());
    if (!clip.isEmpty()) {
      // The stored clip is cut to the device. A clip wholly outside it leaves an empty region with
      // hasClip set, which GetClipBox reports as NULLREGION rather than as the whole device.
      dc->clip = clip & QRegion(0, 0, dc->size.width(), dc->size.height());
      dc->hasClip = true;
      dc->painter->setClipRegion(dc->clip);
    }
    setResolution(*dc, device);
    setDefaults(*dc);
    return registerDC(std::move(dc));
  });
}

HDC createDC(QPainter* painter, const QRegion& clip) {
  return guarded<HDC>(nullptr, [&]() -> HDC {
    if (!painter || !painter->isActive()) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    // Must come before the clip and transform are touched: releaseDC pairs it with restore() to
    // give the caller back its own state.
    painter->save();
    dc->painter = painter;
    dc->base = painter->worldTransform();
    QPaintDevice* device = painter->device();
    dc->size = device ? QSize(device->width(), device->height()) : QSize();
    // Coordinates of this DC are the painter's at this moment; its clip, if any, stays.
    QRegion area = clip;
    // setClipRegion replaces the painter's clip, so the two are intersected first, or drawing
    // could leave the area the caller allowed. A clip of (0, 0, 50, 50) on a painter clipped to
    // (20, 20, 100, 100) leaves 30 by 30 pixels at (20, 20).
    if (painter->hasClipping()) area = clip.isEmpty() ? painter->clipRegion() : clip & painter->clipRegion();
    if (painter->hasClipping() || !clip.isEmpty()) {
      dc->clip = area;
      dc->hasClip = true;
      painter->setClipRegion(area);
    }
    setResolution(*dc, device);
    setDefaults(*dc);
    return registerDC(std::move(dc));
  });
}

// The painter stays null, so painterOf gives nullptr and applyTransform returns early.
HDC createMeasureDC(QSize size, QPaintDevice* metrics) {
  return guarded<HDC>(nullptr, [&]() -> HDC {
    host::ensureApplication();
    auto dc = std::make_unique<DeviceContext>();
    dc->size = size;
    setResolution(*dc, metrics);
    setDefaults(*dc);
    return registerDC(std::move(dc));
  });
}

// Looking up and erasing happen under one lock, so of two releases of the same handle just one
// succeeds. The painter is finished outside the lock: an owned one is ended, a borrowed one
// restored, and a measuring DC needs neither.
bool releaseDC(HDC hdc) {
  return guarded<bool>(false, [&] {
    DeviceContext* dc = nullptr;
    {
      std::lock_guard lock(dcMutex());
      auto* candidate = reinterpret_cast<DeviceContext*>(hdc);
      auto it = liveDCs().find(candidate);
      if (it == liveDCs().end()) return false;
      liveDCs().erase(it);
      dc = candidate;
    }
    std::unique_ptr<DeviceContext> owned(dc);
    if (dc->ownPainter) {
      dc->ownPainter->end();
    } else if (dc->painter) {
      dc->painter->restore();
    }
    return true;
  });
}

QPainter* painterOf(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? dc->painter : nullptr;
}

QColor textColorOf(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? toQColor(dc->textColor) : QColor();
}
QColor bkColorOf(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? toQColor(dc->bkColor) : QColor();
}
// An unknown handle gives 0, which is neither TRANSPARENT nor OPAQUE.
int bkModeOf(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? dc->bkMode : 0;
}
QFont fontOf(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? dc->textFont().font : systemFont()->font;
}

}  // namespace gdi

using namespace gdi;

// Returns the previous mode. 0 means failure and leaves the mode unchanged.
int SetBkMode(HDC hdc, int fnBkMode) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || (fnBkMode != TRANSPARENT && fnBkMode != OPAQUE)) return 0;
  return std::exchange(dc->bkMode, fnBkMode);
}
int GetBkMode(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? dc->bkMode : 0;
}
// The top byte is dropped, so 0x020000FF is stored as 0x0000FF. A stored colour can therefore
// never equal CLR_INVALID, which keeps the error result distinct.
COLORREF SetBkColor(HDC hdc, COLORREF clrref) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? std::exchange(dc->bkColor, clrref & 0xFFFFFF) : CLR_INVALID;
}
COLORREF GetBkColor(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? dc->bkColor : CLR_INVALID;
}
COLORREF SetTextColor(HDC hdc, COLORREF clrref) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? std::exchange(dc->textColor, clrref & 0xFFFFFF) : CLR_INVALID;
}
COLORREF GetTextColor(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? dc->textColor : CLR_INVALID;
}
// Modes outside BLACKONWHITE to COLORONCOLOR are refused with 0 and the current one stays.
int SetStretchBltMode(HDC hdc, int fnStretchMode) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || fnStretchMode < BLACKONWHITE || fnStretchMode > COLORONCOLOR) return 0;
  return std::exchange(dc->stretchMode, fnStretchMode);
}
int GetStretchBltMode(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? dc->stretchMode : 0;
}

int SetMapMode(HDC hdc, int fnMapMode) {
  // Only MM_TEXT is offered: no program scales its drawing.
  return lookupDC(hdc) && fnMapMode == MM_TEXT ? MM_TEXT : 0;
}
int GetMapMode(HDC hdc) { return lookupDC(hdc) ? MM_TEXT : 0; }

namespace {
// Shared by the viewport and window setters, with the member pointer choosing the origin. The old
// value goes to previous, which may be null, before it is overwritten.
BOOL setOrigin(HDC hdc, QPoint DeviceContext::*origin, QPoint value, LPPOINT previous) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = POINT{(dc->*origin).x(), (dc->*origin).y()};
  dc->*origin = value;
  return guarded<BOOL>(FALSE, [&] {
    dc->applyTransform();
    return TRUE;
  });
}
BOOL getOrigin(HDC hdc, QPoint DeviceContext::*origin, LPPOINT point) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || !point) return FALSE;
  *point = POINT{(dc->*origin).x(), (dc->*origin).y()};
  return TRUE;
}
// Adds the offset for sign 1 (logical to device) and subtracts it for -1. With offset (10, 5),
// logical (3, 4) becomes device (13, 9). A count of zero or less succeeds without touching points,
// which may then be null.
BOOL mapPoints(HDC hdc, LPPOINT points, int count, int sign) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || (count > 0 && !points)) return FALSE;
  QPoint d = dc->offset() * sign;
  for (int i = 0; i < count; ++i) {
    points[i].x += d.x();
    points[i].y += d.y();
  }
  return TRUE;
}
}  // namespace

BOOL SetViewportOrgEx(HDC hdc, int nX, int nY, LPPOINT lpPoint) {
  return setOrigin(hdc, &DeviceContext::viewportOrg, QPoint(nX, nY), lpPoint);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lpPoint) {
  return getOrigin(hdc, &DeviceContext::viewportOrg, lpPoint);
}
// The sum is taken before setOrigin stores it, so lpPoint still receives the origin from before
// the move.
BOOL OffsetViewportOrgEx(HDC hdc, int nX, int nY, LPPOINT lpPoint) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return FALSE;
  return setOrigin(hdc, &DeviceContext::viewportOrg, dc->viewportOrg + QPoint(nX, nY), lpPoint);
}
BOOL SetWindowOrgEx(HDC hdc, int nX, int nY, LPPOINT lpPoint) {
  return setOrigin(hdc, &DeviceContext::windowOrg, QPoint(nX, nY), lpPoint);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT lpPoint) { return getOrigin(hdc, &DeviceContext::windowOrg, lpPoint); }
BOOL DPtoLP(HDC hdc, LPPOINT lppt, int cPoints) { return mapPoints(hdc, lppt, cPoints, -1); }
BOOL LPtoDP(HDC hdc, LPPOINT lppt, int cPoints) { return mapPoints(hdc, lppt, cPoints, 1); }

int GetClipBox(HDC hdc, LPRECT lprc) {
  return guarded<int>(ERROR, [&]() -> int {
    DeviceContext* dc = lookupDC(hdc);
    if (!dc || !lprc) return ERROR;
    QRegion area = dc->hasClip ? dc->clip : QRegion(0, 0, dc->size.width(), dc->size.height());
    // The clip is in device pixels but callers expect logical ones, so the offset is subtracted. A
    // clip at (20, 20) of 30 by 30 with offset (10, 5) is reported as left 10, top 15, right 40,
    // bottom 45. The right and bottom edges are exclusive.
    QRect box = area.boundingRect().translated(-dc->offset());
    if (area.isEmpty()) {
      *lprc = RECT{};
      return NULLREGION;
    }
    *lprc = RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    return area.rectCount() > 1 ? COMPLEXREGION : SIMPLEREGION;
  });
}

int GetDeviceCaps(HDC hdc, int iCapability) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return 0;
  switch (iCapability) {
    case HORZRES:
      return dc->size.width();
    case VERTRES:
      return dc->size.height();
    case HORZSIZE:
      // Millimetres in integers: 254 / 10 stands for 25.4 mm per inch. 1920 pixels at 96 dpi give
      // 487680 / 960 = 508.
      return dc->size.width() * 254 / (dc->logPixelsX * 10);
    case VERTSIZE:
      return dc->size.height() * 254 / (dc->logPixelsY * 10);
    case BITSPIXEL:
      return 24;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;  // more than 256 colours: no palette
    case LOGPIXELSX:
      return dc->logPixelsX;
    case LOGPIXELSY:
      return dc->logPixelsY;
    default:
      return 0;
  }
}
