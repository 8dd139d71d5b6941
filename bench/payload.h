// What the expansion benchmarks install: program-like content, and where the benchmarks keep the
// files they make once (compressing takes a while).
#pragma once

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>

namespace benchpayload {

// Program-like content: runs of words (text, strings, help) and of structured binary (code,
// tables), so both matches and literals are frequent.
inline std::string programLikeContent(std::size_t size, std::uint32_t seed) {
  static const char* const words[] = {"the ",  "setup ",     "program ", "copies ", "files ", "to ",
                                      "disk ", "Windows ",   "group ",   "item ",   "of ",    "and ",
                                      "a ",    "directory ", "\r\n",     "icon ",   "error ", "%s "};
  std::string s;
  s.reserve(size);
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  while (s.size() < size) {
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
  s.resize(size);
  return s;
}

// <build>/lz_cache beside the bin folder of the running benchmark.
inline std::filesystem::path cacheDir() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "lz_cache";
}

}  // namespace benchpayload
