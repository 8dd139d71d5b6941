// An exception inside LZCopy stops at the interface: the copy gives its LZERROR result and the
// fault is logged. Memory running out is made to happen for the plain copy's one large buffer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "host/environment.h"
#include "lzexpand/lzexpand.h"
#include "tests/support/log_capture.h"
#include "tests/support/support.h"

namespace {

// Set to make the next array of a MiB or more fail; the copy's buffer is the only one.
std::atomic<bool> g_failNextLargeArray{false};

}  // namespace

void* operator new[](std::size_t size) {
  if (size >= (std::size_t{1} << 20) && g_failNextLargeArray.exchange(false)) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
  g_failNextLargeArray = true;
  EXPECT_EQ(LZCopy(source, dest), LZERROR_GLOBALLOC);
  EXPECT_FALSE(g_failNextLargeArray) << "the copy made no large buffer: the fault never happened";
  EXPECT_TRUE(testsupport::LogCapture::has("pelmora.lzexpand", "exception caught at the interface"))
      << testsupport::LogCapture::lines().join('\n').toStdString();
  LZClose(source);
  LZClose(dest);
}

}  // namespace
