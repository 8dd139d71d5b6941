// CFile and CArchive: files on DOS paths, little-endian values, counted strings, end of data.
#include <gtest/gtest.h>

#include <string>

#include "afx/afx.h"
#include "host/environment.h"
#include "tests/support/support.h"

namespace {

std::string hostOf(const char* dosPath) { return host::toHostPath(dosPath).value(); }

// The bytes an archive writes when store runs on it.
template <typename F>
std::string stored(F store) {
  // Both helpers use this one file name, so each call replaces what the last one left; a test
  // keeps the returned bytes, not the file.
  CFile file("C:\\ARCHIVE.BIN", CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  store(ar);
  // The archive buffers what it is given, so it has to close first and hand its last bytes to the
  // file before the file closes and is read back.
  ar.Close();
  file.Close();
  return testsupport::readFile(hostOf("C:\\ARCHIVE.BIN"));
}

// An archive loading the given bytes, for load to read from.
template <typename F>
void loaded(const std::string& bytes, F load) {
  testsupport::writeFile(hostOf("C:\\ARCHIVE.BIN"), bytes);
  CFile file("C:\\ARCHIVE.BIN", CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  load(ar);
}

// The cause of the framework exception of type E that f throws; -1 when it throws none.
template <typename E, typename F>
int causeThrown(F f) {
  // Framework exceptions are thrown as pointers and the catcher disposes of them, so the cause is
  // copied out before Delete. An exception of another type passes through and fails the test.
  try {
    f();
  } catch (E* e) {
    int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

// Runs load over the bytes and gives the archive cause, or -1 when load gets through. A
// CFileException from opening the file is not turned into a cause here.
template <typename F>
int causeOf(const std::string& bytes, F load) {
  return causeThrown<CArchiveException>([&] { loaded(bytes, load); });
}

TEST(CArchive, IntegersAreLittleEndian) {
  std::string bytes = stored(
      [](CArchive& ar) { ar << BYTE(0x12) << WORD(0x3456) << SHORT(-2) << LONG(-3) << DWORD(0x89ABCDEF); });
  // The lowest byte comes first: 0x3456 is 56 34, -2 in two bytes is FE FF and -3 in four is FD FF
  // FF FF. The sizes 1 + 2 + 2 + 4 + 4 give the 13 bytes.
  EXPECT_EQ(bytes, std::string("\x12\x56\x34\xFE\xFF\xFD\xFF\xFF\xFF\xEF\xCD\xAB\x89", 13));
  loaded(bytes, [](CArchive& ar) {
    BYTE by;
    WORD w;
    SHORT n;
    LONG l;
    DWORD dw;
    ar >> by >> w >> n >> l >> dw;
    EXPECT_EQ(by, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(n, -2);
    EXPECT_EQ(l, -3);
    EXPECT_EQ(dw, 0x89ABCDEFu);
  });
}

// Lengths up to 254 take one byte. From 255 on, FF marks a two-byte length with the low byte
// first, so 255 is FF FF 00 and 256 is FF 00 01. Prefixes holding a zero byte are built with an
// explicit size, because a plain literal would stop at the zero.
TEST(CArchive, StringsAreCountedWithOneOrThreeLengthBytes) {
  struct Case {
    int length;
    std::string prefix;
  } cases[] = {
      {0, std::string("\x00", 1)},
      {1, "\x01"},
      {254, "\xFE"},
      {255, std::string("\xFF\xFF\x00", 3)},
      {256, std::string("\xFF\x00\x01", 3)},
      {65535, "\xFF\xFF\xFF"},
  };
  for (const Case& c : cases) {
    CString s(std::string(static_cast<std::size_t>(c.length), 'x'));
    std::string bytes = stored([&](CArchive& ar) { ar << s; });
    EXPECT_EQ(bytes, c.prefix + std::string(static_cast<std::size_t>(c.length), 'x')) << c.length;
    // The extra text behind the string would show up in back if reading took more than the counted
    // characters.
    loaded(bytes + "tail", [&](CArchive& ar) {
      CString back;
      ar >> back;
      EXPECT_EQ(back, s) << c.length;
    });
  }
}

TEST(CArchive, RefusesAStringTheCountCannotHold) {
  // One more than 65535, the largest length that fits the two bytes after the FF mark.
  CString s(std::string(65536, 'x'));
  EXPECT_EQ(causeThrown<CArchiveException>([&] { stored([&](CArchive& ar) { ar << s; }); }),
            CArchiveException::generic);
}

TEST(CArchive, DataEndingEarlyIsEndOfFile) {
  // A WORD needs two bytes and the data below holds one, so w is never looked at.
  auto readWord = [](CArchive& ar) {
    WORD w;
    ar >> w;
  };
  auto readString = [](CArchive& ar) {
    CString s;
    ar >> s;
  };
  EXPECT_EQ(causeOf("\x01", readWord), CArchiveException::endOfFile);
  EXPECT_EQ(causeOf("", readString), CArchiveException::endOfFile);
  // The count promises three characters and two follow. The literal is split because a and b are
  // hex digits and would otherwise join the \x03 escape.
  EXPECT_EQ(causeOf("\x03"
                    "ab",
                    readString),
            CArchiveException::endOfFile);
  // FF announces two length bytes but only one is there, so the data ends inside the count itself.
  EXPECT_EQ(causeOf("\xFF\x10", readString), CArchiveException::endOfFile);
  // A string that ends exactly with the data is no error.
  EXPECT_EQ(causeOf("\x02"
                    "ab",
                    readString),
            -1);
}

TEST(CArchive, ReadGivesWhatThereIsAndLargeBlocksPassThrough) {
  std::string big(10000, '\0');
  // The cast keeps the low byte of i * 7, a pattern that repeats only every 256 bytes, so lost or
  // shifted pieces of the block are noticed.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  std::string bytes = stored([&](CArchive& ar) {
    ar << BYTE(1);
    // The single bytes on both sides check the order: what was stored before a large block must
    // reach the file ahead of it.
    ar.Write(big.data(), static_cast<UINT>(big.size()));
    ar << BYTE(2);
  });
  EXPECT_EQ(bytes, "\x01" + big + "\x02");
  loaded(bytes, [&](CArchive& ar) {
    std::string back(big.size() + 2, '\0');
    EXPECT_EQ(ar.Read(back.data(), 3), 3u);
    // Of the 10002 bytes 3 are gone, so 9999 come back, which is big.size() - 1. Unlike >>, Read
    // reports a short count instead of throwing, and gives 0 at the end.
    EXPECT_EQ(ar.Read(back.data() + 3, static_cast<UINT>(back.size())), big.size() - 1);
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(ar.Read(back.data(), 1), 0u);
  });
}

TEST(CArchive, WrongDirectionIsRefused) {
  EXPECT_EQ(causeOf("\x01\x02", [](CArchive& ar) { ar << BYTE(1); }), CArchiveException::readOnly);
  auto readByte = [](CArchive& ar) {
    BYTE by;
    ar >> by;
  };
  EXPECT_EQ(causeThrown<CArchiveException>([&] { stored(readByte); }), CArchiveException::writeOnly);
}

TEST(CFile, OpensReadsSeeksAndTruncatesOnDosPaths) {
  CFile file;
  // A lower-case drive, a forward slash and a lower-case name reach the same file that is read
  // back below as C:\NOTES.TXT.
  ASSERT_TRUE(file.Open("c:/notes.txt", CFile::modeCreate | CFile::modeReadWrite));
  file.Write("hello world", 11);
  EXPECT_EQ(file.GetLength(), 11u);
  // Five back from the end of 11 bytes is position 6, where "world" starts. The zeroed buf ends
  // the five characters read into it.
  EXPECT_EQ(file.Seek(-5, CFile::end), 6);
  char buf[16] = {};
  EXPECT_EQ(file.Read(buf, sizeof buf), 5u);
  EXPECT_STREQ(buf, "world");
  file.SeekToBegin();
  EXPECT_EQ(file.GetPosition(), 0u);
  file.Close();
  EXPECT_EQ(testsupport::readFile(hostOf("C:\\NOTES.TXT")), "hello world");
  // modeCreate alone empties an existing file, as the next Open shows; modeNoTruncate keeps its 11
  // bytes.
  ASSERT_TRUE(file.Open("C:\\NOTES.TXT", CFile::modeCreate | CFile::modeWrite | CFile::modeNoTruncate));
  EXPECT_EQ(file.GetLength(), 11u);
  file.Close();
  ASSERT_TRUE(file.Open("C:\\Notes.Txt", CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CFile, OpenFailuresGiveTheClassicCauses) {
  testsupport::makeTempDir("adir");
  struct Case {
    const char* path;
    UINT flags;
    int cause;
  } cases[] = {
      {"C:\\MISSING.TXT", CFile::modeRead, CFileException::fileNotFound},
      {"Q:\\NO\\DRIVE.TXT", CFile::modeRead, CFileException::badPath},
      {"C:\\NO\\SUCH\\DIR.TXT", CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
      {"", CFile::modeRead, CFileException::badPath},
  };
  // With an exception object passed in, Open returns FALSE and fills it in rather than throwing. A
  // missing file in an existing directory is fileNotFound, while a missing drive or directory, or
  // an empty path, is badPath.
  for (const Case& c : cases) {
    CFile file;
    CFileException e;
    EXPECT_FALSE(file.Open(c.path, c.flags, &e)) << c.path;
    EXPECT_EQ(e.m_cause, c.cause) << c.path;
    EXPECT_EQ(e.m_strFileName, c.path);
  }
  auto dir = host::toDosPath(testsupport::rootDir() + "/tmp/adir").value();
  CFile file;
  CFileException e;
  EXPECT_FALSE(file.Open(dir.c_str(), CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::accessDenied);
  // The constructor has no result to return, so the same failure arrives as a thrown exception.
  EXPECT_EQ(causeThrown<CFileException>([] { CFile("C:\\MISSING.TXT", CFile::modeRead); }),
            CFileException::fileNotFound);
}

TEST(CFile, RenameKeepsAnExistingTargetAndRemoveDeletes) {
  testsupport::writeFile(hostOf("C:\\A.TXT"), "a");
  testsupport::writeFile(hostOf("C:\\B.TXT"), "b");
  // A plain POSIX rename would silently replace the target; here it must be refused and B.TXT left
  // as it was. Once the target is removed, the same call succeeds.
  EXPECT_EQ(causeThrown<CFileException>([] { CFile::Rename("C:\\A.TXT", "C:\\B.TXT"); }),
            CFileException::accessDenied);
  EXPECT_EQ(testsupport::readFile(hostOf("C:\\B.TXT")), "b");
  CFile::Remove("C:\\B.TXT");
  CFile::Rename("C:\\A.TXT", "C:\\B.TXT");
  EXPECT_EQ(testsupport::readFile(hostOf("C:\\B.TXT")), "a");
  CFile file;
  EXPECT_FALSE(file.Open("C:\\A.TXT", CFile::modeRead));
}

}  // namespace
