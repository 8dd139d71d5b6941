// Global memory as plain heap blocks, with handles checked before use.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "host/guarded.h"
#include "kernel/global_p.h"
#include "kernel/kernel.h"
#include "kernel/kernel_p.h"

namespace kernel {
namespace {

// Keeps a table from handle to heap address, requested size and lock count. GlobalAlloc enters a
// block, the other handle calls look it up, and GlobalFree takes it out; globalBytesFrom searches
// the same table by address instead. One mutex guards both the table and the handle counter, so
// hold it around any use of either.
struct Block {
  DWORD size = 0;
  unsigned locks = 0;
  void* data = nullptr;
};

std::mutex g_mutex;
// Allocated once and never destroyed, so static destructors running at exit can still use the
// table.
std::unordered_map<HGLOBAL, Block>& blocks() {
  static auto* map = new std::unordered_map<HGLOBAL, Block>;
  return *map;
}
std::uintptr_t g_nextHandle = 0x10;

}  // namespace
}  // namespace kernel

using kernel::Block;
using kernel::blocks;

HGLOBAL GlobalAlloc(UINT fuAlloc, DWORD cbAlloc) {
  return host::guarded(kernel::lcKernel, nullptr, [&]() -> HGLOBAL {
    // Every block has at least one byte, so a zero-sized block still has an address to lock.
    void* data = (fuAlloc & GMEM_ZEROINIT) ? std::calloc(cbAlloc ? cbAlloc : 1, 1)
                                           : std::malloc(cbAlloc ? cbAlloc : 1);
    if (!data) return nullptr;
    std::lock_guard lock(kernel::g_mutex);
    // Handles are counter values, not addresses: the first is 0x20, the next 0x30.
    kernel::g_nextHandle += 0x10;
    HGLOBAL handle = reinterpret_cast<HGLOBAL>(kernel::g_nextHandle);
    blocks()[handle] = Block{cbAlloc, 0, data};
    return handle;
  });
}

LPVOID GlobalLock(HGLOBAL hglb) {
  std::lock_guard lock(kernel::g_mutex);
  auto it = blocks().find(hglb);
  if (it == blocks().end()) return nullptr;
  ++it->second.locks;
  return it->second.data;
}

BOOL GlobalUnlock(HGLOBAL hglb) {
  std::lock_guard lock(kernel::g_mutex);
  auto it = blocks().find(hglb);
  if (it == blocks().end() || it->second.locks == 0) return FALSE;
  // After two locks the first unlock gives TRUE and the second FALSE, the same result as for an
  // unknown handle.
  return --it->second.locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL hglb) {
  std::lock_guard lock(kernel::g_mutex);
  auto it = blocks().find(hglb);
  if (it == blocks().end()) return hglb;
  // The lock count is not consulted: pointers from GlobalLock dangle from here on.
  std::free(it->second.data);
  blocks().erase(it);
  return nullptr;
}

DWORD GlobalSize(HGLOBAL hglb) {
  std::lock_guard lock(kernel::g_mutex);
  auto it = blocks().find(hglb);
  return it == blocks().end() ? 0 : it->second.size;
}

std::optional<std::size_t> kernel::globalBytesFrom(const void* p) {
  const auto* at = static_cast<const char*>(p);
  std::lock_guard lock(kernel::g_mutex);
  for (const auto& [handle, block] : blocks()) {
    const auto* start = static_cast<const char*>(block.data);
    // In a 10-byte block, start + 4 gives 6.
    if (at >= start && at < start + block.size) return static_cast<std::size_t>(start + block.size - at);
  }
  // Just past the end of a block there is nothing left to read (not unknown memory).
  for (const auto& [handle, block] : blocks()) {
    if (at == static_cast<const char*>(block.data) + block.size) return 0;
  }
  return std::nullopt;
}
