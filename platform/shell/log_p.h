// The shell module's logging category, silent unless enabled (QT_LOGGING_RULES=pelmora.shell=true).
// Private to the shell module: its own sources and tests include this; nothing else does.
#pragma once

#include <QLoggingCategory>

namespace shell {
Q_DECLARE_LOGGING_CATEGORY(lcShell)
}
