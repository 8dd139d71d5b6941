// LZOpenFile, LZCopy and LZClose against files compressed by Debian's mscompress at run time.
#include "lzexpand/lzexpand.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "host/environment.h"
#include "tests/support/special_files.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Host directory of drive C: in this test's environment.
std::string driveC() { return host::toHostPath("C:\\").value(); }

// Compresses hostPath with mscompress; returns the compressed file's host path.
std::string mscompress(const std::string& hostPath) {
  std::string command = "mscompress '" + hostPath + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("mscompress failed on " + hostPath);
  return hostPath + "_";
}

std::string repeatedText(std::size_t size) {
  static const std::string verse =
      "The quick brown fox jumps over the lazy dog; THE QUICK BROWN FOX, again and again.\r\n"
      "Setup copies and expands the files of every selected part to its destination.\r\n";
  std::string s;
  for (int line = 0; s.size() < size; ++line) s += std::to_string(line) + ": " + verse;
  s.resize(size);
  return s;
}

std::string pseudoRandom(std::size_t size, std::uint32_t seed) {
  std::string s(size, '\0');
  for (auto& c : s) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return s;
}

std::string everyByteValue() {
  std::string s;
  for (int round = 0; round < 24; ++round)
    for (int b = 0; b < 256; ++b) s += static_cast<char>((b * (round + 1)) & 0xFF);
  return s;
}

struct OpenPair {
  HFILE source = HFILE_ERROR;
  HFILE dest = HFILE_ERROR;
  ~OpenPair() {
    if (source >= 0) LZClose(source);
    if (dest >= 0) LZClose(dest);
  }
};

// Opens source and destination as the installer does and copies; returns LZCopy's result.
LONG copyAsInstaller(const std::string& dosSource, const std::string& dosDest) {
  OFSTRUCT ofSource, ofDest;
  OpenPair pair;
  pair.source = LZOpenFile(dosSource.c_str(), &ofSource, OF_READ | OF_SHARE_EXCLUSIVE);
  if (pair.source < 0) return pair.source;
  pair.dest = LZOpenFile(dosDest.c_str(), &ofDest, OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE);
  if (pair.dest < 0) return LZERROR_BADOUTHANDLE;
  return LZCopy(pair.source, pair.dest);
}

class LzExpand : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dist = driveC() + "/Dist";
    m_out = driveC() + "/out";
    fs::create_directories(m_dist);
    fs::create_directories(m_out);
  }
  std::string m_dist, m_out;
};

struct ExpandCase {
  const char* name;
  std::function<std::string()> content;
};

const ExpandCase kExpandCases[] = {
    {"text.txt", [] { return repeatedText(24000); }},  // long matches, window wraps many times
    {"leading.bin", [] { return std::string(300, ' ') + "after the blanks" + std::string(5000, ' '); }},
    {"bytes.bin", everyByteValue},
    {"noise.bin", [] { return pseudoRandom(12000, 7); }},           // mostly literals
    {"short.txt", [] { return std::string("0123456789abcdef"); }},  // mscompress mangles anything shorter
    {"empty.txt", [] { return std::string(); }},  // mscompress writes a stray byte after the data
};

TEST_F(LzExpand, CompressedFilesExpandByteForByte) {
  for (const auto& c : kExpandCases) {
    SCOPED_TRACE(c.name);
    std::string original = c.content();
    std::string compressed = mscompress(writeFile(m_dist + "/" + c.name, original));
    ASSERT_EQ(readFile(compressed).substr(0, 4), "SZDD");
    // The DOS path is written in upper case; the host files keep their own spelling.
    std::string dosSource = std::string("C:\\DIST\\") + c.name + "_";
    for (auto& ch : dosSource) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::string dosDest = std::string("C:\\OUT\\") + c.name;
    EXPECT_EQ(copyAsInstaller(dosSource, dosDest), static_cast<LONG>(original.size()));
    EXPECT_TRUE(readFile(m_out + "/" + c.name) == original);
  }
}

// The expansion stops at the length its header gives, wherever that falls in the output
// buffers (256 KiB): inside the first, at its very end, inside a later one.
TEST_F(LzExpand, TheHeaderLengthBoundsTheExpansion) {
  const std::string original = repeatedText(700000);
  const std::string compressed = readFile(mscompress(writeFile(m_dist + "/long.txt", original)));
  for (std::uint32_t length : {1000u, 262144u, 262145u, 600001u}) {
    SCOPED_TRACE(length);
    std::string patched = compressed;
    for (int i = 0; i < 4; ++i) patched[10 + i] = static_cast<char>(length >> (8 * i));
    writeFile(m_dist + "/cut.tx_", patched);
    EXPECT_EQ(copyAsInstaller("C:\\DIST\\CUT.TX_", "C:\\OUT\\CUT.TXT"), static_cast<LONG>(length));
    EXPECT_TRUE(readFile(m_out + "/CUT.TXT") == original.substr(0, length));
  }
}

TEST_F(LzExpand, OneByteFile) {
  // Header with the expanded length 1, then a flag byte marking one literal.
  writeFile(m_dist + "/one.tx_", std::string("SZDD\x88\xF0\x27\x33"
                                             "A\0\x01\0\0\0"
                                             "\x01"
                                             "Z",
                                             16));
  EXPECT_EQ(copyAsInstaller("C:\\DIST\\ONE.TX_", "C:\\OUT\\ONE.TXT"), 1);
  EXPECT_EQ(readFile(m_out + "/ONE.TXT"), "Z");
}

TEST_F(LzExpand, OtherFilesAreCopiedUnchanged) {
  const std::string cases[] = {
      repeatedText(70000),
      "SZDD but not a compressed file, only its first four letters match",
      std::string("SZDD\x88\xF0\x27", 7),  // shorter than a signature
      pseudoRandom(3000, 11),
      std::string(),
  };
  int n = 0;
  for (const auto& content : cases) {
    SCOPED_TRACE(n);
    std::string name = "plain" + std::to_string(n++) + ".dat";
    writeFile(m_dist + "/" + name, content);
    writeFile(m_out + "/" + name, std::string(100000, 'x'));  // an older, longer file is replaced
    EXPECT_EQ(copyAsInstaller("C:\\DIST\\" + name, "C:\\OUT\\" + name), static_cast<LONG>(content.size()));
    EXPECT_TRUE(readFile(m_out + "/" + name) == content);
  }
}

TEST_F(LzExpand, DamagedCompressedFilesAreReadErrors) {
  std::string original = repeatedText(20000);
  std::string good = readFile(mscompress(writeFile(m_dist + "/whole.txt", original)));

  writeFile(m_dist + "/cut.tx_", good.substr(0, good.size() / 2));
  EXPECT_EQ(copyAsInstaller("C:\\DIST\\CUT.TX_", "C:\\OUT\\CUT.TXT"), LZERROR_READ);

  writeFile(m_dist + "/header.tx_", good.substr(0, 11));
  EXPECT_EQ(copyAsInstaller("C:\\DIST\\HEADER.TX_", "C:\\OUT\\HEADER.TXT"), LZERROR_READ);

  std::string otherMethod = good;
  otherMethod[8] = 'B';
  writeFile(m_dist + "/method.tx_", otherMethod);
  OFSTRUCT of;
  EXPECT_EQ(LZOpenFile("C:\\DIST\\METHOD.TX_", &of, OF_READ), LZERROR_UNKNOWNALG);
}

TEST_F(LzExpand, OpenFailuresAndWrongHandles) {
  OFSTRUCT of;
  EXPECT_EQ(LZOpenFile("C:\\DIST\\MISSING.EX_", &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 2);
  EXPECT_EQ(LZOpenFile("C:\\NODIR\\NEW.EXE", &of, OF_CREATE | OF_WRITE), HFILE_ERROR);
  EXPECT_EQ(LZOpenFile("C:\\DIST", &of, OF_READ), HFILE_ERROR);      // a directory is not a file
  EXPECT_EQ(LZOpenFile("Q:\\FILE.TXT", &of, OF_READ), HFILE_ERROR);  // no such drive
  for (const testsupport::SpecialFile& special : testsupport::kSpecialFiles) {
    special.make(m_dist + "/SPECIAL.TX_");
    testsupport::FifoRescue rescue(m_dist + "/SPECIAL.TX_");
    EXPECT_EQ(LZOpenFile("C:\\DIST\\SPECIAL.TX_", &of, OF_READ), HFILE_ERROR) << special.name;
    EXPECT_EQ(of.nErrCode, 5) << special.name << ": access denied, as for an unreadable file";
  }

  writeFile(m_dist + "/a.txt", "abc");
  OpenPair pair;
  pair.source = LZOpenFile("C:\\DIST\\A.TXT", &of, OF_READ);
  ASSERT_GE(pair.source, 0);
  EXPECT_EQ(of.cBytes, sizeof(OFSTRUCT));
  EXPECT_EQ(std::string(of.szPathName).substr(0, 3), "C:\\");
  HFILE readOnly = LZOpenFile("C:\\DIST\\A.TXT", &of, OF_READ);
  HFILE writeOnly = LZOpenFile("C:\\OUT\\B.TXT", &of, OF_CREATE | OF_WRITE);
  EXPECT_EQ(LZCopy(pair.source, readOnly), LZERROR_BADOUTHANDLE);
  EXPECT_EQ(LZCopy(writeOnly, readOnly), LZERROR_BADINHANDLE);
  EXPECT_EQ(LZCopy(12345, writeOnly), LZERROR_BADINHANDLE);
  EXPECT_EQ(LZCopy(pair.source, 12345), LZERROR_BADOUTHANDLE);
  LZClose(readOnly);
  LZClose(writeOnly);
  EXPECT_EQ(LZCopy(pair.source, writeOnly), LZERROR_BADOUTHANDLE);  // closed handles are gone
  LZClose(writeOnly);                                               // closing twice is harmless
}

// A destination directory on a small file system, or failing that a file size limit on this
// process, so that the destination fills up during the copy.
class FullDisk {
 public:
  explicit FullDisk(const std::string& dir) : m_dir(dir) {
    fs::create_directories(dir);
    m_mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!m_mounted && ::getrlimit(RLIMIT_FSIZE, &m_saved) == 0) {
      rlimit small = m_saved;
      small.rlim_cur = 64 * 1024;
      m_limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
      if (m_limited) m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    }
  }
  ~FullDisk() {
    if (m_mounted) ::umount(m_dir.c_str());
    if (m_limited) {
      ::setrlimit(RLIMIT_FSIZE, &m_saved);
      ::signal(SIGXFSZ, m_oldHandler);
    }
  }
  bool ready() const { return m_mounted || m_limited; }

 private:
  std::string m_dir;
  bool m_mounted = false;
  bool m_limited = false;
  rlimit m_saved{};
  sighandler_t m_oldHandler = SIG_DFL;
};

TEST_F(LzExpand, FullDestinationIsWriteError) {
  std::string original = repeatedText(400000);
  mscompress(writeFile(m_dist + "/big.txt", original));
  FullDisk full(driveC() + "/full");
  if (!full.ready()) GTEST_SKIP() << "neither a tmpfs mount nor a file size limit can be made here";
  writeFile(driveC() + "/full/BIG.TXT", "the older file");
  EXPECT_EQ(copyAsInstaller("C:\\DIST\\BIG.TXT_", "C:\\FULL\\BIG.TXT"), LZERROR_WRITE);
  EXPECT_EQ(copyAsInstaller("C:\\DIST\\BIG.TXT", "C:\\FULL\\PLAIN.TXT"), LZERROR_WRITE);
  // A copy that failed never takes a file's place: the older file stays, and nothing else.
  EXPECT_EQ(readFile(driveC() + "/full/BIG.TXT"), "the older file");
  EXPECT_EQ(std::distance(fs::directory_iterator(driveC() + "/full"), fs::directory_iterator()), 1);
}

}  // namespace
