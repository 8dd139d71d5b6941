// The host's bounded reader (open without waiting, regular-file check, bounded read) against
// the direct way a program reads a whole file (open, read to the end), on a profile-sized and
// a registry-sized file, and GetPrivateProfileString on a profile of that size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/environment.h"
#include "host/files.h"
#include "kernel/kernel.h"

namespace {

std::string makeFile(std::size_t size) {
  const std::string path = host::rootDirectory() + "/bench-" + std::to_string(size) + ".ini";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "[Section]\r\n";
  for (std::size_t i = 0; out.tellp() < static_cast<std::streamoff>(size); ++i)
    out << "Key" << i << "=value number " << i << "\r\n";
  return path;
}

std::string directRead(const std::string& path) {
  std::string out;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  char buf[16384];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return out;
}

void BM_DirectRead(benchmark::State& state) {
  const std::string path = makeFile(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(directRead(path));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_ReadRegularFile(benchmark::State& state) {
  const std::string path = makeFile(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(host::readRegularFile(path, host::kRegistryLimit));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_GetPrivateProfileString(benchmark::State& state) {
  const std::string path = makeFile(static_cast<std::size_t>(state.range(0)));
  const std::string dos = host::toDosPath(path).value();
  char value[64];
  for (auto _ : state)
    benchmark::DoNotOptimize(
        GetPrivateProfileString("Section", "Key10", "", value, sizeof value, dos.c_str()));
}

}  // namespace

BENCHMARK(BM_DirectRead)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_ReadRegularFile)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_GetPrivateProfileString)->Arg(4 << 10)->Arg(64 << 10);
BENCHMARK_MAIN();
