#pragma once
// The keyboard keys the engine reports: the digit row, the letters and Escape (a phone's back
// button), named as in recordings.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Key {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Escape
};

// "0".."9", "A".."Z" and "Escape".
std::string KeyName(Key key);
// The key of a name as KeyName writes it (letters in either case); empty for anything else.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
