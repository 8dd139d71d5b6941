// What the DDEML module tells its tests and the layer beyond the classic calls.
// Private to the ddeml module: its own sources and tests include this, and so do those named below.
// Also included by: tests/progman.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ddeml {

// The number of DDEML instances this program has registered and not yet unregistered.
std::size_t instanceCount();

// The bus name a server of the service owns: org.pelmora.Dde. and the service upper-cased, ASCII
// letters and digits kept, other bytes and a leading digit written _XX. Empty when the service
// is empty or the name would be longer than a bus name may be.
std::string busNameForService(std::string_view service);

}  // namespace ddeml
