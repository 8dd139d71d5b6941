// The host menu mirror kept in step after a command that changed nothing the menu shows: the
// mirror of 10 groups of 10 items (each with an icon file) against the least a direct program
// must do to know that, reading every file the menu consists of once. Goal: the mirror costs at
// most 3 times the reading.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/application.h"
#include "host/environment.h"
#include "peers/progman/HostMenu.h"
#include "shell/hostdesktop_p.h"

namespace {

namespace fs = std::filesystem;

std::vector<peer::Group> Groups() {
  std::vector<peer::Group> groups;
  for (int g = 0; g < 10; ++g) {
    peer::Group group;
    group.name = "Group " + std::to_string(g);
    group.fileName = "GROUP" + std::to_string(g) + ".GRP";
    for (int i = 0; i < 10; ++i) {
      peer::Item item;
      item.title = "Item " + std::to_string(i);
      item.command = "C:\\APPS\\TOOL" + std::to_string(i) + ".EXE /x";
      item.directory = "C:\\APPS";
      item.iconPath = "C:\\APPS\\TOOL.ICO";
      group.items.push_back(item);
    }
    groups.push_back(group);
  }
  return groups;
}

// A 32x32 16-colour icon file, all one colour.
void WriteIcon(const std::string& path) {
  std::string ico("\0\0\1\0\1\0\x20\x20\x10\0\1\0\4\0\xe8\x02\0\0\x16\0\0\0", 22);
  std::string header("\x28\0\0\0\x20\0\0\0\x40\0\0\0\1\0\4\0", 16);
  ico += header + std::string(24, '\0') + std::string("\0\0\xff\0", 4) + std::string(60, '\0') +
         std::string(512, '\0') + std::string(128, '\0');
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << ico;
}

std::vector<std::string> MenuFiles() {
  std::vector<std::string> files;
  for (const char* dir : {"/applications", "/desktop-directories"})
    for (const auto& e : fs::directory_iterator(shell::dataHome() + dir)) files.push_back(e.path().string());
  files.push_back(peer::HostMenu::menuFile());
  return files;
}

void BM_MirrorUnchanged(benchmark::State& state) {
  peer::HostMenu menu;
  const std::vector<peer::Group> groups = Groups();
  menu.mirror(groups);
  for (auto _ : state) menu.mirror(groups);
}
BENCHMARK(BM_MirrorUnchanged)->Unit(benchmark::kMicrosecond);

void BM_ReadMenuFilesBaseline(benchmark::State& state) {
  peer::HostMenu().mirror(Groups());
  const std::vector<std::string> files = MenuFiles();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const std::string& f : files) {
      std::ifstream in(f, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      bytes += s.str().size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadMenuFilesBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const char* root = std::getenv("PELMORA_ROOT");
  const std::string base = root ? root : "/tmp";
  setenv("XDG_DATA_HOME", (base + "/xdg-data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (base + "/xdg-config").c_str(), 1);
  host::ensureApplication(argc, argv);
  WriteIcon(*host::toHostPath("C:\\APPS\\TOOL.ICO"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  host::shutdownApplication();
  return 0;
}
