// The DDEML module's logging category, silent unless enabled (QT_LOGGING_RULES=pelmora.ddeml=true).
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDdeml)
