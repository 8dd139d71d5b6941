// The DDEML module's own records behind the handles: instances, string handles, data handles and
// conversations. Handles are keys into these tables, so a stale or foreign handle is refused
// rather than followed.
// Private to the ddeml module: its own sources and tests include this; nothing else does.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ddeml/ddeml.h"
#include "ddeml/log_p.h"
#include "host/guarded.h"

namespace ddeml {

struct Instance {
  PFNCALLBACK callback = nullptr;
  DWORD flags = 0;
  UINT lastError = DMLERR_NO_ERROR;
};

struct StringHandle {
  DWORD instance = 0;
  std::string text;
};

struct DataHandle {
  DWORD instance = 0;
  // The object's bytes and one NUL behind them, so a text without its own NUL still ends.
  std::vector<BYTE> bytes;
  std::string item;
  UINT format = 0;
  bool appOwned = false;
  DWORD size() const { return static_cast<DWORD>(bytes.size() - 1); }
};

struct Conversation {
  DWORD instance = 0;
  std::string peer;   // the other side's unique bus name: the server's, or for a server the caller's
  std::string topic;  // ANSI
};

struct State {
  DWORD nextInstance = 1;
  std::uintptr_t nextHandle = 0x10000;
  std::map<DWORD, Instance> instances;
  std::unordered_map<std::uintptr_t, StringHandle> strings;
  std::unordered_map<std::uintptr_t, DataHandle> data;
  std::unordered_map<std::uintptr_t, Conversation> conversations;
};

State& state();

Instance* findInstance(DWORD idInst);
// Records an error on the instance, if it exists.
void setError(DWORD idInst, UINT error);

StringHandle* findString(HSZ hsz);
HSZ makeString(DWORD idInst, std::string text);
void freeString(HSZ hsz);

DataHandle* findData(HDDEDATA hData);
HDDEDATA makeData(DWORD idInst, const BYTE* bytes, std::size_t size, std::string item, UINT format,
                  bool appOwned);
void freeData(HDDEDATA hData);

Conversation* findConversation(HCONV hConv);
HCONV makeConversation(Conversation conversation);
void freeConversation(HCONV hConv);

// Releases the service names of an instance (server side).
void releaseServices(DWORD idInst);

// Runs f and turns any exception into the fallback value, so none crosses a classic call
// (host::guarded, in DDEML's log).
template <class R, class F>
R guarded(R fallback, F&& f) noexcept {
  return host::guarded(lcDdeml, fallback, [&]() -> R { return f(); });
}

}  // namespace ddeml
