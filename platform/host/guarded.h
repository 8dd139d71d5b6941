// The layer's one exception firewall: the old interface's functions, and the callbacks the layer
// runs for Qt, do their work through guarded so that no exception crosses them.
#pragma once

#include <QLoggingCategory>
#include <exception>
#include <type_traits>
#include <utility>

namespace host {

// The logging category of a layer module (lcUser, lcGdi...).
using LogCategory = const QLoggingCategory& (*)();

// Runs work and returns its result. An exception from it is logged in the module's category and
// the failure result is returned instead: failure itself, or what it returns when it is a
// function (for a failure that also sets errno or clears a buffer).
template <class Failure, class Work>
auto guarded(LogCategory category, Failure&& failure, Work&& work) -> decltype(std::forward<Work>(work)()) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::exception& e) {
    qCWarning(category) << "exception caught at the interface:" << e.what();
  } catch (...) {
    qCWarning(category) << "exception caught at the interface";
  }
  if constexpr (std::is_invocable_v<Failure>) {
    return std::forward<Failure>(failure)();
  } else {
    return std::forward<Failure>(failure);
  }
}

// The same for work without a result.
template <class Work>
void guarded(LogCategory category, Work&& work) {
  guarded(
      category, [] {}, std::forward<Work>(work));
}

}  // namespace host
