// The C library module's logging category, silent unless enabled (QT_LOGGING_RULES=pelmora.crt=true).
// Private to the crt module: its own sources and tests include this; nothing else does.
#pragma once

#include <QLoggingCategory>
#include <cerrno>

namespace crt {

Q_DECLARE_LOGGING_CATEGORY(lcCrt)

// A failure for host::guarded that reports ENOMEM, as the C library does when it runs out of memory.
template <class T>
auto outOfMemory(T result) {
  return [result] {
    errno = ENOMEM;
    return result;
  };
}

}  // namespace crt
