// The DDEML module's logging category, silent unless enabled (QT_LOGGING_RULES=pelmora.ddeml=true).
// Private to the ddeml module: its own sources and tests include this; nothing else does.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDdeml)
