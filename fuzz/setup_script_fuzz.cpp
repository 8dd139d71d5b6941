// Arbitrary bytes as a setup script, read with ReadParameters and ReadSections: exercises the
// profile parser and the list-entry splitting, then the macros and directory names on what
// was read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/environment.h"
#include "install/CFileEntry.h"
#include "install/CInstallApp.h"
#include "install/CSetupSection.h"
#include "kernel/kernel.h"

namespace {

const char kScript[] = "C:\\FUZZ\\SETUP.INF";

// Counts reach 32767 and every entry is one profile read, so an input of a few bytes could ask
// for billions of reads. Such inputs are legitimate but only slow; keep the work bounded.
bool smallEnough() {
  constexpr int kMaxReads = 4000;
  int sections = static_cast<short>(GetPrivateProfileInt("Parameters", "SectionCount", 0, kScript));
  if (sections > 64) return false;
  int reads = 0;
  for (int n = 1; n <= sections; ++n) {
    char key[32], name[256];
    std::snprintf(key, sizeof key, "Section%d", n);
    GetPrivateProfileString("Parameters", key, "", name, sizeof name, kScript);
    for (const char* count : {"FileCount", "AddItemCount", "DeleteItemCount", "RegCount"}) {
      int c = static_cast<short>(GetPrivateProfileInt(name, count, 0, kScript));
      reads += c > 0 ? c : 0;
    }
    if (reads > kMaxReads) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string hostScript = [] {
    std::string path = host::toHostPath(kScript).value();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return path;
  }();
  if (size > 16384) return -1;
  std::ofstream(hostScript, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!smallEnough()) return -1;

  CInstallApp app;
  app.m_strSourceDir = "A:";
  app.m_strWindowsDir = "C:\\WINDOWS";
  app.m_strSystemDir = "C:\\WINDOWS\\SYSTEM";
  app.ReadParameters(kScript);
  app.ReadSections(kScript);
  app.m_strDestDir = CInstallApp::NormalizeDir(app.m_strDestDir);
  CString expanded = app.ExpandMacros(app.m_strExitRun);
  for (CSetupSection* section = app.GetFirstSection(); section; section = app.GetNextSection()) {
    expanded = CInstallApp::NormalizeDir(app.ExpandMacros(section->m_strTargetDir));
    for (CFileEntry* file = section->GetFirstFile(); file; file = section->GetNextFile())
      expanded = app.ExpandMacros(file->m_strSource) + app.ExpandMacros(file->m_strDest);
  }
  return 0;
}
