// An exception inside LZCopy stops at the interface: the copy gives its LZERROR result and the
// fault is logged. Memory running out is made to happen for the plain copy's one large buffer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/environment.h"
#include "lzexpand/lzexpand.h"
#include "tests/support/allocation_fault.h"
#include "tests/support/log_capture.h"
#include "tests/support/support.h"

namespace {

TEST(LzExpandFaults, MemoryRunningOutMidCopyIsGlobAllocAndLogged) {
  const std::string dir = host::toHostPath("C:\\").value() + "/faults";
  std::filesystem::create_directories(dir);
  testsupport::writeFile(dir + "/plain.txt", "not compressed\r\n");
  OFSTRUCT ofSource, ofDest;
  const HFILE source = LZOpenFile("C:\\FAULTS\\PLAIN.TXT", &ofSource, OF_READ);
  const HFILE dest = LZOpenFile("C:\\FAULTS\\COPY.TXT", &ofDest, OF_CREATE | OF_WRITE);
  ASSERT_GE(source, 0);
  ASSERT_GE(dest, 0);
  testsupport::LogCapture log;
  testsupport::failNextLargeAllocation();
  EXPECT_EQ(LZCopy(source, dest), LZERROR_GLOBALLOC);
  EXPECT_TRUE(testsupport::largeAllocationFailed())
      << "the copy made no large buffer: the fault never happened";
  EXPECT_TRUE(testsupport::LogCapture::has("pelmora.lzexpand", "exception caught at the interface"))
      << testsupport::LogCapture::lines().join('\n').toStdString();
  LZClose(source);
  LZClose(dest);
}

}  // namespace
