// Inner pieces of the kernel module shared by its source files.
#pragma once

#include <QLoggingCategory>

namespace kernel {

Q_DECLARE_LOGGING_CATEGORY(lcKernel)

}  // namespace kernel
