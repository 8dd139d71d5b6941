// The modal state: work kept while a modal state is in progress runs in order, from the event
// loop, after the last state has ended.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>
#include <string>

#include "host/application.h"
#include "host/modal_p.h"

namespace {

void runEventLoopOnce() { QCoreApplication::processEvents(); }

TEST(ModalState, WorkRunsAtOnceOutsideAModalState) {
  host::ensureApplication();
  std::string ran;
  host::whenNotModal([&] { ran += "a"; });
  EXPECT_EQ(ran, "a");
  EXPECT_FALSE(host::inModalState());
}

TEST(ModalState, KeptWorkRunsInOrderAfterTheLastScopeNotInsideIt) {
  host::ensureApplication();
  std::string ran;
  {
    host::ModalScope outer;
    {
      host::ModalScope inner;
      host::whenNotModal([&] { ran += "a"; });
    }
    runEventLoopOnce();
    EXPECT_EQ(ran, "") << "ran while the outer state was still in progress";
    host::whenNotModal([&] { ran += "b"; });
  }
  EXPECT_EQ(ran, "") << "ran inside the ending scope";
  host::whenNotModal([&] { ran += "c"; });  // after the kept work, not before it
  EXPECT_EQ(ran, "");
  runEventLoopOnce();
  EXPECT_EQ(ran, "abc");
}

TEST(ModalState, KeptWorkThatStartsAModalStateHoldsBackWhatFollows) {
  host::ensureApplication();
  std::string ran;
  std::optional<host::ModalScope> dialog;
  {
    host::ModalScope scope;
    host::whenNotModal([&] {
      ran += "a";
      dialog.emplace();  // a dialog the work opens and leaves up
    });
    host::whenNotModal([&] { ran += "b"; });
  }
  runEventLoopOnce();
  EXPECT_EQ(ran, "a");
  dialog.reset();
  runEventLoopOnce();
  EXPECT_EQ(ran, "ab");
}

}  // namespace
