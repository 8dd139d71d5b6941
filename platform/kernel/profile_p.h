// Profile text: reading and editing the bytes of an initialisation file. Any bytes are accepted;
// lines end with LF or CR LF.
// Private to the kernel module: its own sources and tests include this; nothing else does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

// The value of a key, trimmed and without one pair of enclosing quotes; nothing when the section
// or the key is missing. Sections and keys compare case-insensitively; the first one counts.
std::optional<std::string> profileValue(std::string_view text, std::string_view section,
                                        std::string_view key);
// Section names in file order, each once.
std::vector<std::string> profileSections(std::string_view text);
// Keys of a section in file order, each once.
std::vector<std::string> profileKeys(std::string_view text, std::string_view section);

// The text with the key set to value (a new section is appended, a new key follows the last
// entry of its section), or with the key removed when value is nothing. Everything else stays
// byte for byte.
std::string profileWithValue(std::string_view text, std::string_view section, std::string_view key,
                             const std::optional<std::string>& value);
// The text without the section (its header and every line up to the next section).
std::string profileWithoutSection(std::string_view text, std::string_view section);

// The number a profile value stands for: leading decimal digits after an optional minus sign,
// else 0.
int profileNumber(std::string_view value);

}  // namespace kernel
