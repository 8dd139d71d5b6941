// GDI objects: the handle registry, stock objects, brushes, SelectObject and DeleteObject.
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "gdi/dc_p.h"
#include "gdi/object_p.h"

// Turns a GDI handle back into an object only while its address is in a shared set of live
// objects. CreateSolidBrush and GetStockObject add their objects through registerObject, and
// destroyObject takes non-stock ones out before freeing them. SelectObject copies the colour or
// shares the font data into the DC as well as storing the handle. The API functions run inside
// guarded, so an exception comes back as their failure value.
Q_LOGGING_CATEGORY(lcGdi, "pelmora.gdi", QtWarningMsg)

namespace gdi {
namespace {

// Guards liveObjects. It is not recursive, so code holding it must not call registerObject,
// destroyObject or a lookup.
std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<GdiObject*>& liveObjects() {
  static std::unordered_set<GdiObject*> s;
  return s;
}

// The result is not yet registered; GetStockObject does that. An index without a stock object
// gives nullptr.
GdiObject* makeStock(int index) {
  switch (index) {
    case WHITE_BRUSH:
      return new BrushObject(Qt::white, true);
    case LTGRAY_BRUSH:
      return new BrushObject(QColor(192, 192, 192), true);
    case GRAY_BRUSH:
      return new BrushObject(QColor(128, 128, 128), true);
    case DKGRAY_BRUSH:
      return new BrushObject(QColor(64, 64, 64), true);
    case BLACK_BRUSH:
      return new BrushObject(Qt::black, true);
    case NULL_BRUSH:
      return new BrushObject(QColor(), true);
    case WHITE_PEN:
      return new PenObject(Qt::white, true);
    case BLACK_PEN:
      return new PenObject(Qt::black, true);
    case NULL_PEN:
      return new PenObject(QColor(), true);
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
      return new FontObject(nullptr, true);
    case ANSI_VAR_FONT: {
      LOGFONT lf;
      lf.lfHeight = 12;
      lf.lfWeight = FW_NORMAL;
      std::strcpy(lf.lfFaceName, "MS Sans Serif");
      return new FontObject(makeFont(lf), true);
    }
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: {
      LOGFONT lf;
      lf.lfHeight = index == ANSI_FIXED_FONT ? 12 : 16;
      lf.lfWeight = FW_NORMAL;
      lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      std::strcpy(lf.lfFaceName, "Courier");
      return new FontObject(makeFont(lf), true);
    }
    default:
      return nullptr;
  }
}

}  // namespace

void registerObject(GdiObject* object) {
  std::lock_guard lock(registryMutex());
  liveObjects().insert(object);
}

bool destroyObject(GdiObject* object) {
  {
    // The stock flag is read only after the address is found, so a stale pointer is not followed.
    // Erasing under the lock lets just one of two competing calls reach the delete.
    std::lock_guard lock(registryMutex());
    auto it = liveObjects().find(object);
    if (it == liveObjects().end() || object->stock) return false;
    liveObjects().erase(it);
  }
  delete object;
  return true;
}

GdiObject* lookupObject(HGDIOBJ handle) {
  if (!handle) return nullptr;
  std::lock_guard lock(registryMutex());
  // The cast reads no memory; the set compares addresses alone.
  auto* object = static_cast<GdiObject*>(handle);
  return liveObjects().count(object) ? object : nullptr;
}

FontObject* lookupFont(HGDIOBJ handle) {
  GdiObject* o = lookupObject(handle);
  return o && o->kind == GdiObject::Kind::Font ? static_cast<FontObject*>(o) : nullptr;
}
BrushObject* lookupBrush(HGDIOBJ handle) {
  GdiObject* o = lookupObject(handle);
  return o && o->kind == GdiObject::Kind::Brush ? static_cast<BrushObject*>(o) : nullptr;
}
PenObject* lookupPen(HGDIOBJ handle) {
  GdiObject* o = lookupObject(handle);
  return o && o->kind == GdiObject::Kind::Pen ? static_cast<PenObject*>(o) : nullptr;
}

QColor toQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }
COLORREF toColorRef(const QColor& color) {
  return RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()),
             static_cast<BYTE>(color.blue()));
}

QFont qfontOf(HFONT font) {
  FontObject* f = lookupFont(font);
  return f ? f->get().font : systemFont()->font;
}

// An invalid colour comes back both for the null brush and for a handle that is no live brush.
QColor brushColorOf(HBRUSH brush) {
  BrushObject* b = lookupBrush(brush);
  return b ? b->color : QColor();
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int fnObject) {
  return guarded<HGDIOBJ>(nullptr, [&]() -> HGDIOBJ {
    static std::mutex m;
    static GdiObject* stock[SYSTEM_FIXED_FONT + 1] = {};
    if (fnObject < 0 || fnObject > SYSTEM_FIXED_FONT) return nullptr;
    std::lock_guard lock(m);
    // Built on first request and then kept, so repeated calls give the same handle. If makeStock
    // throws, the slot stays null and the next call tries again.
    if (!stock[fnObject]) {
      stock[fnObject] = makeStock(fnObject);
      if (stock[fnObject]) registerObject(stock[fnObject]);
    }
    return stock[fnObject];
  });
}

HBRUSH CreateSolidBrush(COLORREF crColor) {
  return guarded<HBRUSH>(nullptr, [&] {
    // The top byte is dropped: 0x020000FF becomes 0x0000FF, which is red.
    auto* brush = new BrushObject(toQColor(crColor & 0xFFFFFF));
    registerObject(brush);
    // The handle must hold the GdiObject address, since that is what the registry stores and
    // lookupObject casts back to.
    return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(brush));
  });
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
  return guarded<HGDIOBJ>(nullptr, [&]() -> HGDIOBJ {
    DeviceContext* dc = lookupDC(hdc);
    GdiObject* object = lookupObject(hgdiobj);
    if (!dc || !object) return nullptr;
    HGDIOBJ previous = nullptr;
    switch (object->kind) {
      case GdiObject::Kind::Font:
        previous = dc->font;
        dc->font = hgdiobj;
        // Sharing the data keeps the font usable by this DC after its handle is deleted.
        dc->fontData = static_cast<FontObject*>(object)->data;
        break;
      case GdiObject::Kind::Brush:
        previous = dc->brush;
        dc->brush = hgdiobj;
        dc->brushColor = static_cast<BrushObject*>(object)->color;
        break;
      case GdiObject::Kind::Pen:
        previous = dc->pen;
        dc->pen = hgdiobj;
        dc->penColor = static_cast<PenObject*>(object)->color;
        break;
    }
    return previous;
  });
}

BOOL DeleteObject(HGDIOBJ hgdiobj) {
  return guarded<BOOL>(FALSE, [&]() -> BOOL {
    GdiObject* object = lookupObject(hgdiobj);
    if (!object) return FALSE;
    // Deleting a stock object reports success but leaves it alive, whereas destroyObject would
    // return false.
    if (object->stock) return TRUE;
    return destroyObject(object) ? TRUE : FALSE;
  });
}

int GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject) {
  return guarded<int>(0, [&]() -> int {
    FontObject* font = lookupFont(hgdiobj);
    if (!font) return 0;
    if (!lpvObject) return sizeof(LOGFONT);
    // A negative count would turn into a huge size in the memcpy below. A positive one is capped
    // at the LOGFONT size, so a 10-byte buffer receives 10 bytes and the call returns 10.
    if (cbBuffer <= 0) return 0;
    int n = std::min<int>(cbBuffer, sizeof(LOGFONT));
    std::memcpy(lpvObject, &font->get().logFont, static_cast<std::size_t>(n));
    return n;
  });
}
