// DDEML instances: registration, the last error, and the tables behind every handle.
#include <iterator>

#include "ddeml/ddeml.h"
#include "ddeml/ddeml_p.h"
#include "ddeml/log_p.h"
#include "ddeml/state_p.h"
#include "host/application.h"

// Registers and ends DDEML instances and holds the one state that the handle tables and counters
// live in. DdeInitialize must come first, since the calls that make handles look the instance up
// by its identifier. Later failures are noted in its record by setError until DdeGetLastError
// collects them. DdeUninitialize removes the instance with what it owns.
Q_LOGGING_CATEGORY(lcDdeml, "pelmora.ddeml", QtCriticalMsg)

namespace ddeml {

State& state() {
  static State s;
  return s;
}

std::size_t instanceCount() { return state().instances.size(); }

Instance* findInstance(DWORD idInst) {
  auto& instances = state().instances;
  auto it = instances.find(idInst);
  return it == instances.end() ? nullptr : &it->second;
}

// An unknown identifier is ignored, so callers may report an error without checking the instance
// first.
void setError(DWORD idInst, UINT error) {
  if (Instance* inst = findInstance(idInst)) inst->lastError = error;
}

namespace {

template <class Map>
void eraseOwnedBy(Map& map, DWORD idInst) {
  for (auto it = map.begin(); it != map.end();) {
    // erase returns the next entry, which keeps the loop valid after the current one is gone.
    it = it->second.instance == idInst ? map.erase(it) : std::next(it);
  }
}

}  // namespace
}  // namespace ddeml

using namespace ddeml;

UINT DdeInitialize(DWORD* pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD ulRes) {
  return guarded<UINT>(DMLERR_SYS_ERROR, [&]() -> UINT {
    if (!pidInst || !pfnCallback || ulRes != 0) return DMLERR_INVALIDPARAMETER;
    if (*pidInst != 0) {
      Instance* inst = findInstance(*pidInst);
      if (!inst) return DMLERR_INVALIDPARAMETER;
      // The callback given this time is not stored; the first one stays.
      inst->flags = afCmd;
      return DMLERR_NO_ERROR;
    }
    // The session bus needs the Qt application; making it here keeps the call usable from
    // code that runs before a program made its own.
    host::ensureApplication();
    State& s = state();
    DWORD id = s.nextInstance++;
    // 0 in *pidInst asks for a new instance, so a wrapped counter skips it.
    if (s.nextInstance == 0) s.nextInstance = 1;
    s.instances[id] = Instance{pfnCallback, afCmd, DMLERR_NO_ERROR};
    *pidInst = id;
    return DMLERR_NO_ERROR;
  });
}

BOOL DdeUninitialize(DWORD idInst) {
  return guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!findInstance(idInst)) return FALSE;
    releaseServices(idInst);
    State& s = state();
    eraseOwnedBy(s.conversations, idInst);
    eraseOwnedBy(s.strings, idInst);
    eraseOwnedBy(s.data, idInst);
    s.instances.erase(idInst);
    return TRUE;
  });
}

UINT DdeGetLastError(DWORD idInst) {
  Instance* inst = findInstance(idInst);
  if (!inst) return DMLERR_DLL_NOT_INITIALIZED;
  UINT error = inst->lastError;
  inst->lastError = DMLERR_NO_ERROR;
  return error;
}
