#pragma once
// Reading UTF-8 one character at a time, every malformed or truncated sequence read as U+FFFD.

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character that starts at `index`, which moves past it (one byte past a malformed one).
char32_t NextCodepoint(std::string_view text, std::size_t& index);

}  // namespace engine
