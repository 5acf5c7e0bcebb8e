#pragma once
// One frame of primary-pointer and key input as plain data: what scripted runs feed the
// engine and what recordings store.

#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

enum class PointerEdge { Press, Release };

// A press or release of the primary pointer, where it happened.
struct PointerEvent {
    PointerEdge Edge = PointerEdge::Press;
    Vector2 Position{0.0f, 0.0f};  // pixels, origin at the bottom-left

    bool operator==(const PointerEvent&) const = default;
};

struct InputFrame {
    bool PointerDown = false;             // went down this frame
    bool PointerHeld = false;             // down at the end of the frame, or went down this frame
    bool PointerUp = false;               // went up this frame
    Vector2 PointerPosition{0.0f, 0.0f};  // pixels, origin at the bottom-left, at the frame's end
    std::vector<Key> KeysPressed;         // keys that went down this frame, in order
    // The presses and releases behind the flags, in the order they came, each where it
    // happened. Empty when the flags tell it all: a press, then a release, at PointerPosition.
    std::vector<PointerEvent> PointerEvents = {};

    bool operator==(const InputFrame&) const = default;
};

// Calls visit with each press and release of the frame, in order: its own events, or those its
// flags stand for.
template <typename Visit>
void ForEachPointerEvent(const InputFrame& frame, Visit&& visit) {
    if (!frame.PointerEvents.empty()) {
        for (const PointerEvent& event : frame.PointerEvents) {
            visit(event);
        }
        return;
    }
    if (frame.PointerDown) {
        visit(PointerEvent{PointerEdge::Press, frame.PointerPosition});
    }
    if (frame.PointerUp) {
        visit(PointerEvent{PointerEdge::Release, frame.PointerPosition});
    }
}

// Whether the pointer is still down once the frame's presses and releases are over.
bool HeldAtEnd(const InputFrame& frame);

// The frame with its events dropped when its flags already stand for them, so the same input
// compares equal however it was made.
InputFrame Simplified(InputFrame frame);

}  // namespace engine
