// DOS paths the framework is given, mapped to host paths for the files it opens.
// Private to the afx module: its own sources and tests include this; nothing else does.
#pragma once

#include <optional>
#include <string>

namespace afx {

// The host path for a DOS path; nothing when its drive is not mapped.
std::optional<std::string> hostPath(const char* dosPath);

}  // namespace afx
