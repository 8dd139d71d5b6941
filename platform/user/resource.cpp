// The resource tables of each instance, LoadString, and the text pictures of icons and cursors.
#include <cstdlib>
#include <cstring>
#include <map>

#include "user/dialog_p.h"
#include "user/resource_p.h"
#include "user/window_p.h"

namespace user {
namespace {

// Keeps a copy of each instance's resource spans in one process-wide map and answers lookups by
// instance and number. RegisterResources fills the map; the find functions fetch the instance's
// entry and scan the matching table, giving null for an unknown instance or ID. LoadString copies
// a found text out, and pictureImage turns a picture into pixels. The pointers handed out lead
// into the registered tables themselves, not into the map, so they last as long as those tables
// do.
std::map<HINSTANCE, RESOURCES>& registry() {
  static std::map<HINSTANCE, RESOURCES> r;
  return r;
}

// The scan stops at the first match, so of two entries with the same ID the later one is never
// found.
template <class T>
const T* findIn(std::span<const T> table, UINT id) {
  for (const T& e : table) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

const RESOURCES* resourcesOf(HINSTANCE hinst) {
  auto it = registry().find(hinst);
  return it == registry().end() ? nullptr : &it->second;
}

}  // namespace

std::optional<UINT> resourceId(LPCSTR name) {
  if (!name) return std::nullopt;
  // Tested before name[0] is read, because such a name is a number in pointer form with no
  // characters behind it.
  if (IS_INTRESOURCE(name)) return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
  if (name[0] != '#' || name[1] == 0) return std::nullopt;
  char* end = nullptr;
  unsigned long v = std::strtoul(name + 1, &end, 10);
  // "#12" gives 12; "#12a" stops at the a and "#70000" exceeds 16 bits, so both give nothing.
  if (*end != 0 || v > 0xFFFF) return std::nullopt;
  return static_cast<UINT>(v);
}

const STRING_RESOURCE* findString(HINSTANCE hinst, UINT id) {
  const RESOURCES* r = resourcesOf(hinst);
  return r ? findIn(r->strings, id) : nullptr;
}
const MENU_RESOURCE* findMenu(HINSTANCE hinst, UINT id) {
  const RESOURCES* r = resourcesOf(hinst);
  return r ? findIn(r->menus, id) : nullptr;
}
const ACCEL_RESOURCE* findAccelerators(HINSTANCE hinst, UINT id) {
  const RESOURCES* r = resourcesOf(hinst);
  return r ? findIn(r->accelerators, id) : nullptr;
}
const DLGTEMPLATE* findDialog(HINSTANCE hinst, UINT id) {
  const RESOURCES* r = resourcesOf(hinst);
  const DIALOG_RESOURCE* d = r ? findIn(r->dialogs, id) : nullptr;
  return d ? d->dialog : nullptr;
}
const PICTURE_RESOURCE* findIcon(HINSTANCE hinst, UINT id) {
  const RESOURCES* r = resourcesOf(hinst);
  return r ? findIn(r->icons, id) : nullptr;
}
const PICTURE_RESOURCE* findCursor(HINSTANCE hinst, UINT id) {
  const RESOURCES* r = resourcesOf(hinst);
  return r ? findIn(r->cursors, id) : nullptr;
}

QImage pictureImage(const PICTURE_RESOURCE& picture) {
  if (picture.rows.empty() || !picture.rows[0]) return {};
  int width = static_cast<int>(std::strlen(picture.rows[0]));
  int height = static_cast<int>(picture.rows.size());
  if (width == 0) return {};
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < height; ++y) {
    LPCSTR row = picture.rows[static_cast<std::size_t>(y)];
    // One missing row or one of another length discards the whole picture, which also keeps row[x]
    // inside the string.
    if (!row || static_cast<int>(std::strlen(row)) != width) return {};
    for (int x = 0; x < width; ++x) {
      for (const PICTURE_COLOR& c : picture.palette) {
        if (c.key != row[x]) continue;
        image.setPixel(x, y, qRgb(GetRValue(c.color), GetGValue(c.color), GetBValue(c.color)));
        break;
      }
    }
  }
  return image;
}

}  // namespace user

void RegisterResources(HINSTANCE hinst, const RESOURCES* resources) {
  if (!resources) {
    user::registry().erase(hinst);
    return;
  }
  user::registry()[hinst] = *resources;
}

int LoadString(HINSTANCE hinst, UINT uID, LPSTR lpszBuffer, int cchBuffer) {
  if (!lpszBuffer || cchBuffer <= 0) return 0;
  // Written first so that an unknown ID leaves an empty string. For "Hello" and cchBuffer 4, n
  // becomes 3 and the buffer holds "Hel" and its NUL.
  lpszBuffer[0] = 0;
  const STRING_RESOURCE* s = user::findString(hinst, uID);
  if (!s || !s->text) return 0;
  std::size_t n = std::min(std::strlen(s->text), static_cast<std::size_t>(cchBuffer - 1));
  std::memcpy(lpszBuffer, s->text, n);
  lpszBuffer[n] = 0;
  return static_cast<int>(n);
}
