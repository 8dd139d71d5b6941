// The shell module's logging category, silent unless enabled (QT_LOGGING_RULES=pelmora.shell=true).
#pragma once

#include <QLoggingCategory>

namespace shell {
Q_DECLARE_LOGGING_CATEGORY(lcShell)
}
