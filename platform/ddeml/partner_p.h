// What a server on the layer may learn of a conversation beyond the classic calls.
// Private to the ddeml module: its own sources and tests include this, and so do those named below.
// Also included by: peers/progman.
#pragma once

#include <string>

#include "ddeml/ddeml.h"

namespace ddeml {

// The unique bus name of the program on the other side of a conversation. For a handle a
// server's callback was given it names the caller's bus connection, by which a server tells its
// callers apart. Empty for a handle this program does not hold.
std::string conversationPartner(HCONV hConv);

}  // namespace ddeml
