// The exception firewall: what crosses it is logged in the module's category and becomes the
// module's failure result, one per kind of fault where a mapper gives them.
#include "host/guarded.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "tests/support/log_capture.h"

namespace {

using testsupport::LogCapture;

Q_LOGGING_CATEGORY(lcGuardedTest, "pelmora.guardedtest", QtWarningMsg)

struct Fault {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  std::function<void()> raise;
  int want;
};

// Distinct and nonzero, so neither can be mistaken for the other or for the 0 of a body that
// returns normally.
constexpr int kOutOfMemory = -5, kOther = -7;

class HostGuardedFault : public testing::TestWithParam<Fault> {};

TEST_P(HostGuardedFault, IsLoggedAndMappedToItsResult) {
  LogCapture log;
  const int result = host::guarded(lcGuardedTest, host::outOfMemoryOr(kOutOfMemory, kOther), [&]() -> int {
    GetParam().raise();
    return 0;
  });
  EXPECT_EQ(result, GetParam().want);
  ASSERT_EQ(LogCapture::lines().size(), 1);
  EXPECT_TRUE(
      LogCapture::lines().front().startsWith("pelmora.guardedtest: exception caught at the interface"))
      << LogCapture::lines().front().toStdString();
}

// std::bad_array_new_length derives from std::bad_alloc, so it too gives -5; the thrown int is no
// std::exception, yet must still be caught and give -7.
INSTANTIATE_TEST_SUITE_P(
    Faults, HostGuardedFault,
    testing::Values(Fault{"OutOfMemory", [] { throw std::bad_alloc(); }, kOutOfMemory},
                    Fault{"ArrayTooLong", [] { throw std::bad_array_new_length(); }, kOutOfMemory},
                    Fault{"StandardError", [] { throw std::runtime_error("broken"); }, kOther},
                    Fault{"ForeignThrow", [] { throw 42; }, kOther}),
    [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST(HostGuarded, TheMapperSeesTheExceptionCaught) {
  LogCapture log;
  std::string seen;
  // The throwing lambda spells out its int result because without a return statement it would be
  // deduced as void.
  host::guarded(
      lcGuardedTest,
      [&](const std::exception& e) {
        seen = e.what();
        return 0;
      },
      []() -> int { throw std::runtime_error("the cause"); });
  EXPECT_EQ(seen, "the cause");
  // value(0) gives an empty string when nothing was logged, so the check fails instead of indexing
  // an empty list.
  EXPECT_TRUE(LogCapture::lines().value(0).endsWith("the cause"))
      << LogCapture::lines().value(0).toStdString();
}

}  // namespace
