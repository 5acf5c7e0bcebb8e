#pragma once
// One frame of primary-pointer and key input as plain data: what scripted runs feed the
// engine and what recordings store.

#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

struct InputFrame {
    bool PointerDown = false;             // went down this frame
    bool PointerHeld = false;             // down at the end of the frame, or went down this frame
    bool PointerUp = false;               // went up this frame
    Vector2 PointerPosition{0.0f, 0.0f};  // pixels, origin at the bottom-left
    std::vector<Key> KeysPressed;         // keys that went down this frame, in order

    bool operator==(const InputFrame&) const = default;
};

}  // namespace engine
