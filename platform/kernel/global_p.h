// Global memory as other modules of the layer see it: which block a pointer lies in.
// Private to the kernel module: its own sources and tests include this, and so do those named below.
// Also included by: platform/gdi.
#pragma once

#include <cstddef>
#include <optional>

namespace kernel {

// The bytes from p to the end of the global memory block that holds p; nothing when p lies in
// no block (static data, the stack, other heap memory).
std::optional<std::size_t> globalBytesFrom(const void* p);

}  // namespace kernel
