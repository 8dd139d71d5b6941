// ExtractIcon on the files whose size decides how they are read: a small 16-bit program (one
// read), a 4 MB icon file and a 32 MB 32-bit program whose icon resources lie on either side of
// a 32 MB resource, against reading the same file whole with the least a direct program does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/environment.h"
#include "shell/shell.h"
#include "tests/support/icon_fixtures.h"
#include "user/user.h"

namespace {

// Two names for one file: ExtractIcon is given the DOS path, while open and file_size take the
// host path.
struct Sample {
  std::string dos, host;
};

Sample write(const std::string& name, const std::string& bytes) {
  const std::string dos = "C:\\BENCHICO\\" + name;
  const std::string host = *host::toHostPath(dos);
  std::filesystem::create_directories(std::filesystem::path(host).parent_path());
  if (FILE* out = std::fopen(host.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  return {dos, host};
}

// All three files are written on the first call, whichever one is asked for, because the statics
// are initialised before the choice at the end. Both benchmarks call this ahead of their timed
// loop, so building the large samples is never measured, and later calls only return a reference.
const Sample& sample(int which) {
  static const Sample small = write("SMALL.EXE", [] {
    const std::string icon = fixtures::dibIcon(32, {0, 0, 255}, {0, 255, 0});
    return fixtures::neFile({{fixtures::RT_ICON, 1, icon},
                             {fixtures::RT_GROUP_ICON, 10, fixtures::iconGroup({{32, icon}}, {1})}});
  }());
  static const Sample ico = write("LARGE.ICO", [] {
    std::vector<fixtures::IconImage> images{{32, fixtures::dibIcon(32, {0, 0, 255}, {0, 255, 0})}};
    // The 32-pixel image stays first in the list; these six 1024-pixel ones give the file its
    // bulk.
    for (int i = 0; i < 6; ++i) images.push_back({1024, fixtures::dibIcon(1024, {255, 0, 0}, {0, 0, 0})});
    return fixtures::icoFile(images);
  }());
  static const Sample pe = write("LARGE.EXE", [] {
    const std::string icon = fixtures::dibIcon(32, {0, 0, 255}, {0, 255, 0});
    // The filler between the icon and its group is 32u << 20 = 33,554,432 bytes.
    return fixtures::peFile({{fixtures::RT_ICON, 1, icon},
                             {10, 1, std::string(32u << 20, 'x')},
                             {fixtures::RT_GROUP_ICON, 10, fixtures::iconGroup({{32, icon}}, {1})}});
  }());
  // 0 and 1 pick the small program and the icon file; any other value gives the large program. The
  // Arg values and the ArgName of both benchmarks follow this numbering.
  return which == 0 ? small : which == 1 ? ico : pe;
}

void BM_ExtractIcon(benchmark::State& state) {
  const Sample& s = sample(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    HICON h = ::ExtractIcon(nullptr, s.dos.c_str(), 0);
    // ExtractIcon reports failure in two ways: null when the file holds no icon, and 1 when it is
    // not a program, library or icon file. The handle is destroyed within the iteration, so the
    // time includes that, and icons do not pile up.
    if (!h || h == reinterpret_cast<HICON>(1)) state.SkipWithError("no icon");
    ::DestroyIcon(h);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(s.host));
}
BENCHMARK(BM_ExtractIcon)
    ->ArgName("small_ne0_ico1_pe2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

void BM_ReadWholeBaseline(benchmark::State& state) {
  const Sample& s = sample(static_cast<int>(state.range(0)));
  // Allocated once, outside the timing, and as large as the file, so that a single read can take
  // it whole.
  std::string buffer(std::filesystem::file_size(s.host), '\0');
  for (auto _ : state) {
    const int fd = ::open(s.host.c_str(), O_RDONLY | O_CLOEXEC);
    benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
    ::close(fd);
  }
}
BENCHMARK(BM_ReadWholeBaseline)
    ->ArgName("small_ne0_ico1_pe2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Lives until main returns, so Qt's GUI side is up for every benchmark run.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
