// The layer's one exception firewall: the old interface's functions, and the callbacks the layer
// runs for Qt, do their work through guarded so that no exception crosses them.
#pragma once

#include <QLoggingCategory>
#include <exception>
#include <new>
#include <type_traits>
#include <utility>

namespace host {

// The logging category of a layer module (lcUser, lcGdi...).
using LogCategory = const QLoggingCategory& (*)();

// What a mapper is given for an exception that is no std::exception.
struct ForeignException : std::exception {
  const char* what() const noexcept override { return "an exception of no standard type"; }
};

namespace detail {

template <class Result, class Failure>
Result failureResult(Failure&& failure, const std::exception& e) {
  if constexpr (std::is_invocable_v<Failure, const std::exception&>) {
    return std::forward<Failure>(failure)(e);
  } else if constexpr (std::is_invocable_v<Failure>) {
    return std::forward<Failure>(failure)();
  } else {
    return std::forward<Failure>(failure);
  }
}

}  // namespace detail

// Runs work and returns its result. An exception from it is logged in the module's category and
// the failure result is returned instead. Failure is that result itself; or a function giving it
// (for a failure that also sets errno or clears a buffer); or a mapper from the exception caught
// to the result, where the classic contract has a result per kind of fault.
template <class Failure, class Work>
auto guarded(LogCategory category, Failure&& failure, Work&& work) -> decltype(std::forward<Work>(work)()) {
  using Result = decltype(std::forward<Work>(work)());
  try {
    return std::forward<Work>(work)();
  } catch (const std::exception& e) {
    qCWarning(category) << "exception caught at the interface:" << e.what();
    return detail::failureResult<Result>(std::forward<Failure>(failure), e);
  } catch (...) {
    qCWarning(category) << "exception caught at the interface";
    return detail::failureResult<Result>(std::forward<Failure>(failure), ForeignException{});
  }
}

// The same for work without a result.
template <class Work>
void guarded(LogCategory category, Work&& work) {
  guarded(
      category, [] {}, std::forward<Work>(work));
}

// A mapper for guarded: outOfMemory when memory ran out (std::bad_alloc), otherwise for any
// other exception.
template <class R>
auto outOfMemoryOr(R outOfMemory, R otherwise) {
  return [=](const std::exception& e) {
    return dynamic_cast<const std::bad_alloc*>(&e) ? outOfMemory : otherwise;
  };
}

}  // namespace host
