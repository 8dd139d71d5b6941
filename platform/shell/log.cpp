// The shell module's logging category.
#include "shell/log_p.h"

namespace shell {
Q_LOGGING_CATEGORY(lcShell, "pelmora.shell", QtCriticalMsg)
}
