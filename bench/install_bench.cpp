// The setup program's file copying (CInstallApp::InstallFiles, with its Copying Files dialog)
// of a 50 MB payload of 50 files, against what a direct program does for the same work in the
// same run: cp of the plain files, and libmspack's buffered expansion of the compressed ones
// into the same place. The payload is made (and compressed by mscompress) once, beside the
// build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "afx/afxwin.h"
#include "bench/mspack_reference.h"
#include "bench/payload.h"
#include "host/environment.h"
#include "install/CInstallApp.h"
#include "install/CSetupSection.h"
#include "install/res/resource.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 50;
constexpr std::size_t kFileSize = 1000u * 1000;

// The number is padded to two digits, so name(7, "DAT") gives FILE07.DAT, which stays within the
// 8.3 form for all 50 files.
std::string name(int n, const char* ext) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "FILE%02d.%s", n, ext);
  return sz;
}

struct Payload {
  fs::path plainDir;       // FILEnn.DAT
  fs::path compressedDir;  // FILEnn.DA_
};

// The static is initialised on the first call, so the files are checked or made once per process
// and later calls only return the two directories.
const Payload& payload() {
  static const Payload p = [] {
    fs::path dir = benchpayload::cacheDir() / "install_payload";
    Payload made{dir / "plain", dir / "compressed"};
    fs::create_directories(made.plainDir);
    fs::create_directories(made.compressedDir);
    for (int n = 1; n <= kFiles; n++) {
      fs::path plain = made.plainDir / name(n, "DAT"), compressed = made.compressedDir / name(n, "DA_");
      // A pair from an earlier run is kept only if both files exist and the plain one has its full
      // size. Otherwise both are made again.
      if (fs::exists(compressed) && fs::exists(plain) && fs::file_size(plain) == kFileSize) continue;
      std::string content = benchpayload::programLikeContent(kFileSize, 1000u + static_cast<unsigned>(n));
      std::ofstream(plain, std::ios::binary)
          .write(content.data(), static_cast<std::streamsize>(content.size()));
      // mscompress appends an underscore to the name it is given, so FILE01.DAT becomes
      // FILE01.DAT_. It works on a copy in the compressed directory, and the result is then
      // renamed to FILE01.DA_. As the rename comes last, a first run that is interrupted leaves no
      // FILE01.DA_ and the next run makes the pair again.
      fs::path work = made.compressedDir / name(n, "DAT");
      fs::copy_file(plain, work, fs::copy_options::overwrite_existing);
      if (std::system(("mscompress '" + work.string() + "'").c_str()) != 0)
        throw std::runtime_error("mscompress");
      fs::rename(work.string() + "_", compressed);
      fs::remove(work);
    }
    return made;
  }();
  return p;
}

// The destination on drive C:, where every benchmark writes.
fs::path destDir() { return fs::path(host::toHostPath("C:\\BENCHOUT").value()); }

// Borrowed from the unique_ptr in main, which sets it before readScript and clears it before the
// application is destroyed.
CInstallApp* g_app = nullptr;

// A script of two parts, the plain and the compressed payload, both installing to %O.
void readScript() {
  std::string script = "[Parameters]\r\nSectionCount=2\r\nSection1=Plain\r\nSection2=Compressed\r\n";
  for (const char* part : {"Plain", "Compressed"}) {
    script += std::string("[") + part + "]\r\nDirectory=%O\r\nFileCount=" + std::to_string(kFiles) + "\r\n";
    for (int n = 1; n <= kFiles; n++) {
      std::string source = std::string(part) == "Plain" ? "%S\\" + name(n, "DAT") : "%W\\" + name(n, "DA_");
      // The first plain entry reads File1=%S\FILE01.DAT,%O\FILE01.DAT,1000000 and its compressed
      // counterpart File1=%W\FILE01.DA_,%O\FILE01.DAT,1000000. The size is the expanded one in
      // both parts.
      script += "File" + std::to_string(n) + "=" + source + ",%O\\" + name(n, "DAT") + "," +
                std::to_string(kFileSize) + "\r\n";
    }
  }
  std::string path = host::toHostPath("C:\\BENCH.INF").value();
  std::ofstream(path, std::ios::binary).write(script.data(), static_cast<std::streamsize>(script.size()));
  g_app->ReadSections("C:\\BENCH.INF");
  // The two payload directories stand in for the macros %S and %W of the script above.
  g_app->m_strSystemDir = host::toDosPath(payload().plainDir.string()).value().c_str();
  g_app->m_strWindowsDir = host::toDosPath(payload().compressedDir.string()).value().c_str();
  // This must name the same directory as destDir(), because installedWhole looks for the results
  // there.
  g_app->m_strDestDir = "C:\\BENCHOUT";
}

void select(bool bPlain) {
  // The two calls rely on the section order of the script, Plain before Compressed, and
  // GetNextSection continues from where GetFirstSection started. Exactly one part is left
  // selected, so InstallFiles is timed on one kind of file.
  CSetupSection* pPlain = g_app->GetFirstSection();
  CSetupSection* pCompressed = g_app->GetNextSection();
  pPlain->m_bSelected = bPlain;
  pCompressed->m_bSelected = !bPlain;
}

bool installedWhole() {
  // Steps of 7 sample files 1, 8, 15 and so on to 50, eight in all, the first and the last
  // included.
  for (int n = 1; n <= kFiles; n += 7) {
    std::ifstream a(destDir() / name(n, "DAT"), std::ios::binary),
        b(payload().plainDir / name(n, "DAT"), std::ios::binary);
    // With both ends given, std::equal also fails on different lengths, so a truncated file is
    // caught. A destination that cannot be opened reads as empty and differs too.
    if (!std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {}))
      return false;
  }
  return true;
}

void finish(benchmark::State& state) {
  if (!installedWhole()) state.SkipWithError("the installed files differ from the payload");
  // Throughput is counted in expanded bytes, 50 MB per iteration, for plain and compressed runs
  // alike, which keeps the rates comparable.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles *
                          static_cast<std::int64_t>(kFileSize));
}

void BM_InstallPlainFiles(benchmark::State& state) {
  select(true);
  for (auto _ : state) {
    if (!g_app->InstallFiles()) {
      state.SkipWithError("InstallFiles failed");
      break;
    }
  }
  finish(state);
}

void BM_CpPlainFiles(benchmark::State& state) {
  fs::create_directories(destDir());
  // The quotes protect spaces in the directory names, while *.DAT stays outside them so that the
  // shell expands it. Starting the shell and cp is part of the measured time.
  std::string command = "cp -f '" + payload().plainDir.string() + "'/*.DAT '" + destDir().string() + "'/";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("cp failed");
      break;
    }
  }
  finish(state);
}

void BM_InstallCompressedFiles(benchmark::State& state) {
  select(false);
  for (auto _ : state) {
    if (!g_app->InstallFiles()) {
      state.SkipWithError("InstallFiles failed");
      break;
    }
  }
  finish(state);
}

void BM_MspackExpandFiles(benchmark::State& state) {
  fs::create_directories(destDir());
  // One decompressor serves all iterations; decompress opens and closes the input and output
  // itself through the buffered system.
  msszdd_decompressor* d = mspack_create_szdd_decompressor(benchref::bufferedSystem());
  for (auto _ : state) {
    for (int n = 1; n <= kFiles; n++) {
      std::string in = (payload().compressedDir / name(n, "DA_")).string();
      std::string out = (destDir() / name(n, "DAT")).string();
      if (d->decompress(d, in.c_str(), out.c_str()) != MSPACK_ERR_OK) state.SkipWithError("libmspack failed");
    }
  }
  mspack_destroy_szdd_decompressor(d);
  finish(state);
}

}  // namespace

BENCHMARK(BM_InstallPlainFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
// Wall-clock time is needed here because the copying happens in a child process, whose CPU time is
// not charged to this one.
BENCHMARK(BM_CpPlainFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_InstallCompressedFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_MspackExpandFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Making the payload first keeps compression out of the measurements.
  payload();
  HINSTANCE hInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x0300));
  // The resources are registered under the same handle that AfxWinInit receives below.
  RegisterResources(hInstance, &InstallResources());
  auto app = std::make_unique<CInstallApp>();
  g_app = app.get();
  if (!AfxWinInit(hInstance, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL)) return 1;
  readScript();
  std::printf("payload: %d files of %zu bytes (%s)\n", kFiles, kFileSize,
              payload().plainDir.parent_path().c_str());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_app = nullptr;
  app.reset();
  return 0;
}
