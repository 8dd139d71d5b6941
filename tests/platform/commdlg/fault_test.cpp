// A fault inside the file dialog stops at its interface: the call fails with the extended error
// for the fault, the fault is logged, and the program goes on.
#include <gtest/gtest.h>

#include <string>

#include "commdlg/commdlg.h"
#include "host/environment.h"
#include "tests/support/allocation_fault.h"
#include "tests/support/log_capture.h"
#include "user/automation.h"

namespace {

TEST(FileDialogFaults, MemoryRunningOutFailsTheCallAndIsLogged) {
  host::setCurrentDosDirectory("C:\\");
  // Should the fault miss, the dialog that opens is cancelled rather than left waiting.
  user::automation::ScopedDialogHandler cancel(
      [](HWND hDlg) { user::automation::pressButton(hDlg, IDCANCEL); });
  // The types' names are copied as the dialog starts: a name of 2 MiB is the one large allocation.
  const std::string filter = std::string(2 << 20, 'T') + '\0' + "*.*" + '\0';
  char file[260] = "";
  OPENFILENAME ofn;
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  testsupport::LogCapture log("pelmora.commdlg");
  testsupport::failNextLargeAllocation();
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_TRUE(testsupport::largeAllocationFailed())
      << "the dialog made no large allocation: the fault never happened";
  EXPECT_EQ(CommDlgExtendedError(), CDERR_MEMALLOCFAILURE);
  EXPECT_TRUE(testsupport::LogCapture::has("pelmora.commdlg", "exception caught at the interface"))
      << testsupport::LogCapture::lines().join('\n').toStdString();
  EXPECT_EQ(host::currentDosDirectory(), "C:\\");
}

}  // namespace
