// String handles, data handles and conversations.
#include <algorithm>
#include <cstring>

#include "ddeml/ddeml.h"
#include "ddeml/partner_p.h"
#include "ddeml/state_p.h"
#include "host/environment.h"

namespace ddeml {
namespace {

// Keeps the objects behind the opaque handles and offers the public calls on them. A handle is no
// address but a number cast to a pointer type, drawn from one counter in the shared state and used
// as the key into a table of strings, data or conversations. The make functions add an entry, the
// find functions give a pointer to it or null, and the free functions erase it, after which such a
// pointer must not be used.
template <class H>
std::uintptr_t key(H handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

template <class H>
H nextHandle() {
  // Strings, data and conversations share the counter, so a string handle passed where a data
  // handle belongs is not found instead of hitting an unrelated object.
  return reinterpret_cast<H>(state().nextHandle++);
}

template <class Map>
auto* findIn(Map& map, std::uintptr_t k) {
  auto it = map.find(k);
  return it == map.end() ? nullptr : &it->second;
}

bool codePageSupported(int iCodePage) { return iCodePage == 0 || iCodePage == CP_WINANSI; }

}  // namespace

StringHandle* findString(HSZ hsz) { return findIn(state().strings, key(hsz)); }

HSZ makeString(DWORD idInst, std::string text) {
  HSZ h = nextHandle<HSZ>();
  state().strings[key(h)] = StringHandle{idInst, std::move(text)};
  return h;
}

void freeString(HSZ hsz) { state().strings.erase(key(hsz)); }

DataHandle* findData(HDDEDATA hData) { return findIn(state().data, key(hData)); }

HDDEDATA makeData(DWORD idInst, const BYTE* bytes, std::size_t size, std::string item, UINT format,
                  bool appOwned) {
  // One zero byte more than asked keeps the contents terminated: 3 bytes occupy 4, with the last
  // left at 0. With no source the whole object stays zero.
  DataHandle d{idInst, std::vector<BYTE>(size + 1, 0), std::move(item), format, appOwned};
  if (bytes && size) std::memcpy(d.bytes.data(), bytes, size);
  HDDEDATA h = nextHandle<HDDEDATA>();
  state().data[key(h)] = std::move(d);
  return h;
}

void freeData(HDDEDATA hData) { state().data.erase(key(hData)); }

Conversation* findConversation(HCONV hConv) { return findIn(state().conversations, key(hConv)); }

HCONV makeConversation(Conversation conversation) {
  HCONV h = nextHandle<HCONV>();
  state().conversations[key(h)] = std::move(conversation);
  return h;
}

void freeConversation(HCONV hConv) { state().conversations.erase(key(hConv)); }

std::string conversationPartner(HCONV hConv) {
  return guarded<std::string>({}, [&] {
    const Conversation* conv = findConversation(hConv);
    return conv ? conv->peer : std::string();
  });
}

}  // namespace ddeml

using namespace ddeml;

HSZ DdeCreateStringHandle(DWORD idInst, LPCSTR psz, int iCodePage) {
  return guarded<HSZ>(nullptr, [&]() -> HSZ {
    if (!findInstance(idInst)) return nullptr;
    if (!psz || !codePageSupported(iCodePage)) {
      setError(idInst, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    return makeString(idInst, psz);
  });
}

BOOL DdeFreeStringHandle(DWORD idInst, HSZ hsz) {
  StringHandle* s = findString(hsz);
  // An instance can free its own strings only.
  if (!s || s->instance != idInst) return FALSE;
  freeString(hsz);
  return TRUE;
}

DWORD DdeQueryString(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int iCodePage) {
  StringHandle* s = findString(hsz);
  if (!s || s->instance != idInst || !codePageSupported(iCodePage)) {
    setError(idInst, DMLERR_INVALIDPARAMETER);
    return 0;
  }
  const DWORD length = static_cast<DWORD>(s->text.size());
  if (!psz) return length;
  // Must come before the subtraction below, where cchMax - 1 would wrap to 0xFFFFFFFF and lift the
  // limit.
  if (cchMax == 0) return 0;
  // A six-letter text with cchMax 4 gives 3 characters and the NUL.
  const DWORD n = std::min(length, cchMax - 1);
  std::memcpy(psz, s->text.data(), n);
  psz[n] = '\0';
  return n;
}

int DdeCmpStringHandles(HSZ hsz1, HSZ hsz2) {
  const StringHandle* a = findString(hsz1);
  const StringHandle* b = findString(hsz2);
  // A handle that is not found sorts before one that is; two such handles compare equal.
  if (!a || !b) return a ? 1 : (b ? -1 : 0);
  const int r = host::ansiCompareNoCase(a->text, b->text);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

HDDEDATA DdeCreateDataHandle(DWORD idInst, LPBYTE pSrc, DWORD cb, DWORD cbOff, HSZ hszItem, UINT wFmt,
                             UINT afCmd) {
  return guarded<HDDEDATA>(nullptr, [&]() -> HDDEDATA {
    if (!findInstance(idInst)) return nullptr;
    std::string item;
    if (hszItem) {
      StringHandle* s = findString(hszItem);
      if (!s) {
        setError(idInst, DMLERR_INVALIDPARAMETER);
        return nullptr;
      }
      item = s->text;
    }
    return makeData(idInst, pSrc ? pSrc + cbOff : nullptr, cb, std::move(item), wFmt,
                    (afCmd & HDATA_APPOWNED) != 0);
  });
}

LPBYTE DdeAccessData(HDDEDATA hData, DWORD* pcbDataSize) {
  DataHandle* d = findData(hData);
  if (!d) return nullptr;
  if (pcbDataSize) *pcbDataSize = d->size();
  // Points into the object itself, not a copy: it holds until the handle is freed, and
  // DdeUnaccessData releases nothing.
  return d->bytes.data();
}

BOOL DdeUnaccessData(HDDEDATA hData) { return findData(hData) ? TRUE : FALSE; }

DWORD DdeGetData(HDDEDATA hData, LPBYTE pDst, DWORD cbMax, DWORD cbOff) {
  DataHandle* d = findData(hData);
  if (!d) return 0;
  if (!pDst) return d->size();
  if (cbOff >= d->size()) return 0;
  // The check above keeps the subtraction from wrapping. With 10 bytes, offset 8 and cbMax 5, 2
  // bytes are copied.
  const DWORD n = std::min(cbMax, d->size() - cbOff);
  std::memcpy(pDst, d->bytes.data() + cbOff, n);
  return n;
}

BOOL DdeFreeDataHandle(HDDEDATA hData) {
  if (!findData(hData)) return FALSE;
  freeData(hData);
  return TRUE;
}
