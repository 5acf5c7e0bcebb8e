/*
 * Turns keys into the names used for them in text and back, by arithmetic on the order of the Key
 * enumerators: ten digits, then the letters, then Escape, so a key inserted among them would shift
 * the names of those after it.
 */
#include "engine/input/key.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

constexpr std::string_view kEscapeName = "Escape";

bool IsEscapeName(std::string_view name) {
    return std::equal(name.begin(), name.end(), kEscapeName.begin(), kEscapeName.end(),
                      [](char a, char b) {
                          // tolower is undefined for negative values other than EOF, which a plain
                          // char may hold, hence the casts.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace

std::string KeyName(Key key) {
    if (key == Key::Escape) {
        return std::string(kEscapeName);
    }
    const int index = static_cast<int>(key);
    const int digits = static_cast<int>(Key::A);
    // The eleventh key, A, has index 10, so B at 11 gives 'A' + 11 - 10.
    return std::string(1, index < digits ? static_cast<char>('0' + index)
                                         : static_cast<char>('A' + index - digits));
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Comes before the length test, which would turn this longer name away.
    if (IsEscapeName(name)) {
        return Key::Escape;
    }
    if (name.size() != 1) {
        return std::nullopt;
    }
    const char c = name[0];
    if (c >= '0' && c <= '9') {
        return static_cast<Key>(c - '0');
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    }
    return std::nullopt;
}

}  // namespace engine
