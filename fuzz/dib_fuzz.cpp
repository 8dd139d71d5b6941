// The device-independent bitmap decoders on arbitrary bytes: packed DIBs (with the icon options
// chosen by the first byte), header and bits given apart, and .BMP files.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gdi/dib_p.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::span<const std::uint8_t> all(data, size);
  gdi::DibOptions options;
  options.alpha = data[0] & 1;
  options.rows = (data[0] & 2) ? (data[0] >> 2) : 0;
  std::span<const std::uint8_t> rest = all.subspan(1);

  if (auto d = gdi::decodePackedDib(rest, options)) {
    if (d->bitsEnd > rest.size() || d->image.isNull()) __builtin_trap();
  }
  if (auto n = gdi::dibInfoSize(rest); n && *n <= rest.size()) {
    auto info = rest.first(*n);
    if (auto d = gdi::decodeDib(info, rest.subspan(*n), options)) {
      if (d->bitsEnd > rest.size() - *n) __builtin_trap();
    }
  }
  if (auto d = gdi::decodeBmpFile(all)) {
    if (d->bitsEnd > all.size()) __builtin_trap();
  }
  return 0;
}
