// Temporary wrappers of handles, and the map of windows to their CWnd objects.
#include <memory>
#include <unordered_map>

#include "afx/CDC.h"
#include "afx/CGdiObject.h"
#include "afx/CMenu.h"
#include "afx/CWnd.h"
#include "afx/tempmap_p.h"

namespace afx {
namespace {

// A wrapper per handle; the wrapper forgets its handle before it is deleted, so deleting it
// frees nothing.
template <class Wrapper, class Handle>
class TempMap {
 public:
  template <class Attach>
  Wrapper* get(Handle h, Attach attach) {
    // A second request for the same handle returns the same wrapper until clear runs. A null
    // handle is not special: it gets an entry like any other.
    auto it = map_.find(h);
    if (it != map_.end()) return it->second.get();
    auto w = std::make_unique<Wrapper>();
    attach(*w, h);
    return map_.emplace(h, std::move(w)).first->second.get();
  }
  template <class Detach>
  void clear(Detach detach) {
    // All wrappers lose their handles before map_.clear() runs the destructors, which would
    // otherwise still see handles that belong to others.
    for (auto& [h, w] : map_) detach(*w);
    map_.clear();
  }

 private:
  // The map owns the wrappers through pointers, so growing it does not move them and what get
  // returned stays valid until clear.
  std::unordered_map<Handle, std::unique_ptr<Wrapper>> map_;
};

struct Maps {
  TempMap<CWnd, HWND> wnds;
  TempMap<CDC, HDC> dcs;
  TempMap<CMenu, HMENU> menus;
  // GDI handles share one key type but have three maps, since a wrapper must have the class the
  // caller asked for. One handle can thus have a CGdiObject, a CFont and a CBrush wrapper at once.
  TempMap<CGdiObject, HGDIOBJ> gdiObjects;
  TempMap<CFont, HGDIOBJ> fonts;
  TempMap<CBrush, HGDIOBJ> brushes;
  // Plain pointers, not owned: deleteTempMaps leaves this map alone, and an entry stays until
  // removePermanentWnd.
  std::unordered_map<HWND, CWnd*> permanent;
};

// Never destroyed, so windows and wrappers that outlive static destruction still find it.
Maps& maps() {
  static Maps* m = new Maps;
  return *m;
}

}  // namespace

CWnd* tempWnd(HWND hWnd) {
  return maps().wnds.get(hWnd, [](CWnd& w, HWND h) { w.m_hWnd = h; });
}
CDC* tempDC(HDC hDC) {
  return maps().dcs.get(hDC, [](CDC& dc, HDC h) { dc.m_hDC = h; });
}
CMenu* tempMenu(HMENU hMenu) {
  return maps().menus.get(hMenu, [](CMenu& m, HMENU h) { m.m_hMenu = h; });
}
CGdiObject* tempGdiObject(HGDIOBJ hObject) {
  return maps().gdiObjects.get(hObject, [](CGdiObject& o, HGDIOBJ h) { o.m_hObject = h; });
}
CFont* tempFont(HFONT hFont) {
  return maps().fonts.get(static_cast<HGDIOBJ>(hFont), [](CFont& o, HGDIOBJ h) { o.m_hObject = h; });
}
CBrush* tempBrush(HBRUSH hBrush) {
  return maps().brushes.get(static_cast<HGDIOBJ>(hBrush), [](CBrush& o, HGDIOBJ h) { o.m_hObject = h; });
}

void deleteTempMaps() {
  Maps& m = maps();
  m.wnds.clear([](CWnd& w) { w.m_hWnd = nullptr; });
  m.dcs.clear([](CDC& dc) { dc.m_hDC = nullptr; });
  m.menus.clear([](CMenu& menu) { menu.m_hMenu = nullptr; });
  m.gdiObjects.clear([](CGdiObject& o) { o.m_hObject = nullptr; });
  m.fonts.clear([](CGdiObject& o) { o.m_hObject = nullptr; });
  m.brushes.clear([](CGdiObject& o) { o.m_hObject = nullptr; });
}

CWnd* permanentWnd(HWND hWnd) {
  auto& p = maps().permanent;
  // find, not operator[], so that asking about an unknown window does not add an empty entry.
  auto it = p.find(hWnd);
  return it == p.end() ? nullptr : it->second;
}
// Replaces an earlier entry for the same window without touching the object it pointed to.
void setPermanentWnd(HWND hWnd, CWnd* pWnd) { maps().permanent[hWnd] = pWnd; }
void removePermanentWnd(HWND hWnd) { maps().permanent.erase(hWnd); }

}  // namespace afx
