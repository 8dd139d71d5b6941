// The user module's exception firewall: host::guarded, logging in USER's category.
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include "host/guarded.h"
#include "user/user_p.h"

namespace user {

// Runs f, turning an exception into the classic failure result.
template <class R, class F>
R guarded(R failure, F&& f) {
  return host::guarded(lcUser, failure, [&]() -> R { return f(); });
}

}  // namespace user
