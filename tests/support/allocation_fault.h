// Memory running out where a call makes its one large buffer: the next allocation of a MiB or
// more fails once asked to. Include this in one source file of a test program only: it replaces
// the program's operator new and new[] (by malloc, so every other allocation behaves as before).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {

inline std::atomic<bool> g_failNextLargeAllocation{false};

// The next allocation of a MiB or more throws std::bad_alloc.
inline void failNextLargeAllocation() { g_failNextLargeAllocation = true; }
// Whether the fault asked for has happened.
inline bool largeAllocationFailed() { return !g_failNextLargeAllocation; }

inline void* allocateOrFail(std::size_t size) {
  if (size >= (std::size_t{1} << 20) && g_failNextLargeAllocation.exchange(false)) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace testsupport

void* operator new(std::size_t size) { return testsupport::allocateOrFail(size); }
void* operator new[](std::size_t size) { return testsupport::allocateOrFail(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
