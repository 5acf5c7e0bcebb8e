/*
 * Maps keys to one-character names and back by their offset in the enum, so Key must keep the ten
 * digits first and the letters after them, without gaps.
 */
#include "engine/input/key.h"

namespace engine {

std::string KeyName(Key key) {
    const int index = static_cast<int>(key);
    // Also the count of digit keys: C has value 12, and 12 - 10 gives 'A' + 2.
    const int digits = static_cast<int>(Key::A);
    return std::string(1, index < digits ? static_cast<char>('0' + index)
                                         : static_cast<char>('A' + index - digits));
}

std::optional<Key> KeyFromName(std::string_view name) {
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
