// Name comparison of groups and items.
#include "peers/progman/Group.h"

#include "host/environment.h"

namespace peer {

bool sameName(const std::string& a, const std::string& b) { return host::ansiCompareNoCase(a, b) == 0; }

}  // namespace peer
