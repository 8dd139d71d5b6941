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

#include "bench/mspack_reference.h"
#include "bench/payload.h"
#include "host/environment.h"
#include "lzexpand/lzexpand.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kExpandedSize = 82u * 1000 * 1000;

struct Input {
  std::string plain;       // host path of the expanded original
  std::string compressed;  // host path of its SZDD form
};

const Input& input() {
  // Runs once per process. Both files are kept, since the compressed one is the input and the
  // plain one is what every result is compared with.
  static const Input in = [] {
    fs::path dir = benchpayload::cacheDir();
    fs::create_directories(dir);
    Input i{(dir / "lz_bench_input.dat").string(), (dir / "lz_bench_input.dat_").string()};
    if (!fs::exists(i.compressed) || fs::file_size(i.plain) != kExpandedSize) {
      std::fprintf(stderr, "making %s with mscompress (a minute or two, once)\n", i.compressed.c_str());
      std::string content = benchpayload::programLikeContent(kExpandedSize, 12345);
      std::ofstream(i.plain, std::ios::binary)
          .write(content.data(), static_cast<std::streamsize>(content.size()));
      // An old result is removed first, so that finding the file after mscompress has run proves
      // it was newly written. The tool appends the underscore that i.compressed already has in its
      // name.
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
  // The four-iterator form compares lengths as well as bytes, so output that is cut short or too
  // long counts as different.
  return std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {});
}

// Shared by both libmspack benchmarks, which differ only in the system passed in; a null one
// selects the library's own file I/O.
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
  // Each iteration overwrites the same output, so this checks the last one, outside the timed
  // loop.
  if (!sameAsOriginal(out)) state.SkipWithError("extraction differs from the original");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kExpandedSize));
}

void BM_LZCopy(benchmark::State& state) {
  std::string source = host::toDosPath(input().compressed).value();
  for (auto _ : state) {
    OFSTRUCT ofSource, ofDest;
    // Opening and closing both files is timed too, matching libmspack's decompress, which does the
    // same inside its call.
    HFILE hSource = LZOpenFile(source.c_str(), &ofSource, OF_READ | OF_SHARE_EXCLUSIVE);
    HFILE hDest = LZOpenFile("C:\\LZBENCH.OUT", &ofDest, OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE);
    LONG result = LZCopy(hSource, hDest);
    // Both handles are closed before the result is judged, so the break below leaves none open and
    // the later comparison reads a finished file.
    LZClose(hSource);
    LZClose(hDest);
    // LZCopy returns the number of bytes written, here 82,000,000, or a negative error code, so
    // one comparison catches errors and short output.
    if (result != static_cast<LONG>(kExpandedSize)) {
      state.SkipWithError("LZCopy failed");
      break;
    }
  }
  if (!sameAsOriginal(outputPath())) state.SkipWithError("LZCopy output differs from the original");
  // The rate counts expanded bytes, as in extractWith, so the three results can be compared
  // directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kExpandedSize));
}

void BM_MspackBufferedReference(benchmark::State& state) { extractWith(state, benchref::bufferedSystem()); }
void BM_MspackDefaultFileIO(benchmark::State& state) { extractWith(state, nullptr); }

}  // namespace

BENCHMARK(BM_LZCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_MspackBufferedReference)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
// Real time includes waiting for the disk, which CPU time would leave out.
BENCHMARK(BM_MspackDefaultFileIO)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Called before the benchmarks start, so that a first run's compression is not timed.
  const Input& in = input();
  std::printf("input: %zu bytes expanded, %ju bytes compressed (%s)\n", kExpandedSize,
              static_cast<std::uintmax_t>(fs::file_size(in.compressed)), in.compressed.c_str());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
