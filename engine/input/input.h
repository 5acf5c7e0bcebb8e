#pragma once
// Per-frame state of the primary pointer (left mouse button or first touch) and of key presses,
// fed by pointer and key calls (the platform's events) or by scripted frames. Each press and
// release of a frame is kept in order with its own position, so a quick flick or tap that fits
// inside one frame reads as it was made.

#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_frame.h"
#include "engine/input/key.h"

namespace engine {

class Input {
public:
    // The mouse, and scripted input, act as this pointer / finger id.
    static constexpr int kMousePointerId = -1;

    // Clears the edges (down, up, presses and releases, keys pressed) of the previous frame.
    void BeginFrame();

    // Positions are drawable pixels with the origin at the bottom-left. The mouse and the first
    // touch share the pointer: whichever holds it keeps it, and a second finger never becomes
    // a new press.
    void MousePressed(Vector2 position);
    void MouseMoved(Vector2 position);
    void MouseReleased(Vector2 position);
    void TouchBegan(int fingerId, Vector2 position);
    void TouchMoved(int fingerId, Vector2 position);
    void TouchEnded(int fingerId, Vector2 position);
    // A key that went down; auto-repeats are not presses and are not passed.
    void KeyPressed(Key key);
    // Replaces this frame's state with a scripted one.
    void ApplyFrame(const InputFrame& frame);
    InputFrame CaptureFrame() const;

    bool GetPointerDown() const { return _down; }
    bool GetPointerHeld() const { return _held || _down; }
    bool GetPointerUp() const { return _up; }
    // Pixels, origin at the bottom-left, z 0.
    Vector3 PointerPosition() const { return {_position.x, _position.y, 0.0f}; }

    // Fingers touching, counting those lifted this frame.
    int TouchCount() const { return static_cast<int>(_fingers.size()); }
    // The finger id of the first touch (still reported in the frame it lifts);
    // kMousePointerId when no finger touches.
    int FirstTouchFingerId() const {
        return _fingers.empty() ? kMousePointerId : _fingers.front().Id;
    }

    // This frame's presses and releases in the order they came, each where it happened.
    const std::vector<PointerEvent>& PointerEvents() const { return _events; }

    // The user interface marks the presses that land on its elements while it takes the frame's
    // input, before anything of the frame can change what is on screen; `index` is into
    // PointerEvents().
    void MarkPressOverUi(std::size_t index);
    bool IsPressOverUi(std::size_t index) const;

    bool GetKeyDown(Key key) const;

private:
    void PointerPressed(Vector2 position);
    void PointerMoved(Vector2 position);
    void PointerReleased(Vector2 position);
    bool IsPrimaryFinger(int fingerId) const {
        return _held && _primaryIsTouch && fingerId == _primaryFinger;
    }

    struct Finger {
        int Id = 0;
        bool Lifted = false;
    };

    bool _down = false;
    bool _held = false;
    bool _up = false;
    Vector2 _position{0.0f, 0.0f};
    std::vector<PointerEvent> _events;
    std::vector<std::size_t> _pressesOverUi;
    std::vector<Key> _keysPressed;
    std::vector<Finger> _fingers;
    bool _primaryIsTouch = false;
    int _primaryFinger = 0;
};

}  // namespace engine
