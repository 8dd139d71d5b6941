// Arbitrary bytes as the setup program's background bitmap file: CDib::Load reads it into global
// memory, the geometry is taken from its header, and Paint draws it (the layer decodes it with
// every size and offset checked against the block that holds it).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "afx/CDC.h"
#include "host/application.h"
#include "host/environment.h"
#include "install/CDib.h"
#include "user/user.h"

namespace {

const char kBitmap[] = "C:\\FUZZ.BMP";

HWND window() {
  static HWND hwnd = [] {
    host::ensureApplication();
    return CreateWindow("STATIC", "", WS_POPUP, 0, 0, 320, 240, nullptr, nullptr, nullptr, nullptr);
  }();
  return hwnd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = host::toHostPath(kBitmap).value();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CDib dib;
  if (!dib.Load(kBitmap)) return 0;
  volatile LONG sum = dib.Width() + dib.Height() + dib.NumColors() + static_cast<LONG>(dib.PaletteSize());
  (void)sum;
  CDC dc;
  dc.Attach(GetDC(window()));
  dib.Paint(&dc, CPoint(10, 10));
  ReleaseDC(window(), dc.Detach());
  return 0;
}
