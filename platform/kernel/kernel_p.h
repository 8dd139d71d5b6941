// Inner pieces of the kernel module shared by its source files.
// Private to the kernel module: its own sources and tests include this; nothing else does.
#pragma once

#include <QLoggingCategory>

namespace kernel {

Q_DECLARE_LOGGING_CATEGORY(lcKernel)

}  // namespace kernel
