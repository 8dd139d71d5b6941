// Arbitrary bytes as REG.DAT, read through the registration database's own calls: every input
// either reads as a database or is refused, keys enumerate and query within their buffers, and a
// database that reads writes back in a form that reads the same, and that form, read and written
// again, stays as it is.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "host/environment.h"
#include "shell/shell.h"

namespace {

std::string regDat() { return *host::toHostPath(std::string(host::kWindowsDirectory) + "\\REG.DAT"); }

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stores the database again through a key set and deleted: true when both were done.
bool writeBack() {
  if (RegSetValue(HKEY_CLASSES_ROOT, "fuzz.marker", REG_SZ, "1", 0) != ERROR_SUCCESS) return false;
  if (RegDeleteKey(HKEY_CLASSES_ROOT, "fuzz.marker") != ERROR_SUCCESS) __builtin_trap();
  return true;
}

void writeAll(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Every key under hkey, depth first, with its value: the database as the calls see it.
void walk(HKEY hkey, int depth, std::string& seen) {
  char name[300];
  for (DWORD i = 0; i < 1000; ++i) {
    std::memset(name, 'x', sizeof name);
    if (RegEnumKey(hkey, i, name, 64) == ERROR_SUCCESS && std::strlen(name) >= 64)
      __builtin_trap();  // cut to the buffer, NUL included
    if (RegEnumKey(hkey, i, name, sizeof name) != ERROR_SUCCESS) break;
    char value[80] = "";
    LONG cb = sizeof value;
    const LONG r = RegQueryValue(hkey, name, value, &cb);
    if (r == ERROR_SUCCESS && std::strlen(value) >= sizeof value) __builtin_trap();
    seen += name;
    seen += '=';
    seen += r == ERROR_SUCCESS ? value : "(error " + std::to_string(r) + ")";
    seen += '\n';
    HKEY sub = nullptr;
    if (depth < 4 && RegOpenKey(hkey, name, &sub) == ERROR_SUCCESS) {
      walk(sub, depth + 1, seen);
      RegCloseKey(sub);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = (host::rootDirectory(), regDat());
  writeAll(file, data, size);
  std::string before;
  walk(HKEY_CLASSES_ROOT, 0, before);
  // A write stores the database again; once the new key is gone it must read as it did.
  if (writeBack()) {
    std::string after;
    walk(HKEY_CLASSES_ROOT, 0, after);
    if (after != before) __builtin_trap();
    const std::string written = readAll(file);
    if (!writeBack() || readAll(file) != written) __builtin_trap();
  }
  return 0;
}
