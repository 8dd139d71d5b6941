// LZCopy of a 50 MB SZDD file against libmspack's own extraction, once through a buffered file
// layer written here for the comparison and once through libmspack's default file I/O.
// The input (82 MB expanded) is compressed by mscompress once and kept beside the build.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <mspack.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "host/environment.h"
#include "lzexpand/lzexpand.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kExpandedSize = 82u * 1000 * 1000;

// Program-like content: runs of words (text, strings, help) and of structured binary (code,
// tables), so both matches and literals are frequent.
std::string makeContent() {
  static const char* const words[] = {"the ",  "setup ",     "program ", "copies ", "files ", "to ",
                                      "disk ", "Windows ",   "group ",   "item ",   "of ",    "and ",
                                      "a ",    "directory ", "\r\n",     "icon ",   "error ", "%s "};
  std::string s;
  s.reserve(kExpandedSize);
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  while (s.size() < kExpandedSize) {
    std::uint32_t kind = next() >> 28;
    for (int i = 0; i < 64; ++i) {
      if (kind < 4) {
        s += words[(next() >> 16) % std::size(words)];
      } else {
        std::uint32_t v = next();
        char op[4] = {'\x8b', static_cast<char>(0x40 + (v >> 29)), static_cast<char>(v >> 24),
                      static_cast<char>((v >> 16) & 0x0F)};
        s.append(op, sizeof op);
      }
    }
  }
  s.resize(kExpandedSize);
  return s;
}

// <build>/lz_cache beside the bin folder of this program.
fs::path cacheDir() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "lz_cache"; }

struct Input {
  std::string plain;       // host path of the expanded original
  std::string compressed;  // host path of its SZDD form
};

const Input& input() {
  static const Input in = [] {
    fs::path dir = cacheDir();
    fs::create_directories(dir);
    Input i{(dir / "lz_bench_input.dat").string(), (dir / "lz_bench_input.dat_").string()};
    if (!fs::exists(i.compressed) || fs::file_size(i.plain) != kExpandedSize) {
      std::fprintf(stderr, "making %s with mscompress (a minute or two, once)\n", i.compressed.c_str());
      std::string content = makeContent();
      std::ofstream(i.plain, std::ios::binary)
          .write(content.data(), static_cast<std::streamsize>(content.size()));
      fs::remove(i.compressed);
      if (std::system(("mscompress '" + i.plain + "'").c_str()) != 0 || !fs::exists(i.compressed))
        throw std::runtime_error("mscompress failed");
    }
    return i;
  }();
  return in;
}

std::string outputPath() { return host::toHostPath("C:\\LZBENCH.OUT").value(); }

bool sameAsOriginal(const std::string& path) {
  std::ifstream a(path, std::ios::binary), b(input().plain, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {});
}

// --- the reference: a plain buffered descriptor for libmspack, independent of the layer's.
struct RefFile {
  int fd;
  bool writing;
  char* buf;
  int pos = 0;  // reading: next byte; writing: bytes buffered
  int len = 0;  // reading: bytes valid
  static constexpr int kSize = 256 * 1024;
};

bool refFlush(RefFile* f) {
  for (int done = 0; done < f->pos;) {
    ssize_t n = ::write(f->fd, f->buf + done, static_cast<std::size_t>(f->pos - done));
    if (n <= 0) return false;
    done += static_cast<int>(n);
  }
  f->pos = 0;
  return true;
}

mspack_file* refOpen(mspack_system*, const char* name, int mode) {
  bool writing = mode == MSPACK_SYS_OPEN_WRITE;
  int fd = ::open(name, writing ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY, 0644);
  if (fd < 0) return nullptr;
  return reinterpret_cast<mspack_file*>(new RefFile{fd, writing, new char[RefFile::kSize]});
}
void refClose(mspack_file* file) {
  auto* f = reinterpret_cast<RefFile*>(file);
  if (f->writing) refFlush(f);
  ::close(f->fd);
  delete[] f->buf;
  delete f;
}
int refRead(mspack_file* file, void* buffer, int bytes) {
  auto* f = reinterpret_cast<RefFile*>(file);
  int done = 0;
  while (done < bytes) {
    if (f->pos == f->len) {
      ssize_t n = ::read(f->fd, f->buf, RefFile::kSize);
      if (n < 0) return -1;
      if (n == 0) break;
      f->pos = 0;
      f->len = static_cast<int>(n);
    }
    int n = std::min(bytes - done, f->len - f->pos);
    std::memcpy(static_cast<char*>(buffer) + done, f->buf + f->pos, static_cast<std::size_t>(n));
    f->pos += n;
    done += n;
  }
  return done;
}
// Kept out of line so that the byte-by-byte path of refWrite stays a few instructions.
[[gnu::noinline]] int refWriteSlow(RefFile* f, void* buffer, int bytes) {
  if (bytes > RefFile::kSize - f->pos && !refFlush(f)) return -1;
  if (bytes > RefFile::kSize)
    return static_cast<int>(::write(f->fd, buffer, static_cast<std::size_t>(bytes)));
  std::memcpy(f->buf + f->pos, buffer, static_cast<std::size_t>(bytes));
  f->pos += bytes;
  return bytes;
}
int refWrite(mspack_file* file, void* buffer, int bytes) {
  auto* f = reinterpret_cast<RefFile*>(file);
  if (bytes == 1 && f->pos < RefFile::kSize) {  // the LZSS expander writes byte by byte
    f->buf[f->pos++] = *static_cast<char*>(buffer);
    return 1;
  }
  return refWriteSlow(f, buffer, bytes);
}
int refSeek(mspack_file* file, off_t offset, int mode) {
  auto* f = reinterpret_cast<RefFile*>(file);
  if (f->writing && !refFlush(f)) return -1;
  if (!f->writing && mode == MSPACK_SYS_SEEK_CUR) offset -= f->len - f->pos;
  f->pos = f->len = 0;
  int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
  return ::lseek(f->fd, offset, whence) < 0 ? -1 : 0;
}
off_t refTell(mspack_file* file) {
  auto* f = reinterpret_cast<RefFile*>(file);
  off_t at = ::lseek(f->fd, 0, SEEK_CUR);
  return f->writing ? at + f->pos : at - (f->len - f->pos);
}
void refMessage(mspack_file*, const char*, ...) {}
void* refAlloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void refFree(void* p) { std::free(p); }
void refCopy(void* src, void* dest, size_t bytes) { std::memcpy(dest, src, bytes); }

mspack_system g_refSystem = {refOpen,    refClose, refRead, refWrite, refSeek, refTell,
                             refMessage, refAlloc, refFree, refCopy,  nullptr};

void extractWith(benchmark::State& state, mspack_system* system) {
  const Input& in = input();
  std::string out = outputPath();
  msszdd_decompressor* d = mspack_create_szdd_decompressor(system);
  for (auto _ : state) {
    if (d->decompress(d, in.compressed.c_str(), out.c_str()) != MSPACK_ERR_OK) {
      state.SkipWithError("libmspack extraction failed");
      break;
    }
  }
  mspack_destroy_szdd_decompressor(d);
  if (!sameAsOriginal(out)) state.SkipWithError("extraction differs from the original");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kExpandedSize));
}

void BM_LZCopy(benchmark::State& state) {
  std::string source = host::toDosPath(input().compressed).value();
  for (auto _ : state) {
    OFSTRUCT ofSource, ofDest;
    HFILE hSource = LZOpenFile(source.c_str(), &ofSource, OF_READ | OF_SHARE_EXCLUSIVE);
    HFILE hDest = LZOpenFile("C:\\LZBENCH.OUT", &ofDest, OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE);
    LONG result = LZCopy(hSource, hDest);
    LZClose(hSource);
    LZClose(hDest);
    if (result != static_cast<LONG>(kExpandedSize)) {
      state.SkipWithError("LZCopy failed");
      break;
    }
  }
  if (!sameAsOriginal(outputPath())) state.SkipWithError("LZCopy output differs from the original");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kExpandedSize));
}

void BM_MspackBufferedReference(benchmark::State& state) { extractWith(state, &g_refSystem); }
void BM_MspackDefaultFileIO(benchmark::State& state) { extractWith(state, nullptr); }

}  // namespace

BENCHMARK(BM_LZCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_MspackBufferedReference)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_MspackDefaultFileIO)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const Input& in = input();
  std::printf("input: %zu bytes expanded, %ju bytes compressed (%s)\n", kExpandedSize,
              static_cast<std::uintmax_t>(fs::file_size(in.compressed)), in.compressed.c_str());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
