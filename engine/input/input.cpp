/*
 * Merges mouse, touch and scripted input into one pointer with press, hold and release state, plus
 * the keys pressed this frame. Mouse and touch events first check whether they own the pointer,
 * then go through the shared PointerPressed, PointerMoved and PointerReleased; ApplyFrame
 * overwrites the same state directly. BeginFrame must run before a frame's events, or the previous
 * frame's edges would be seen again.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    _down = false;
    _up = false;
    _keysPressed.clear();
    // Fingers stay listed through the frame they lift in and leave here; the held state and the
    // position carry over.
    std::erase_if(_fingers, [](const Finger& finger) { return finger.Lifted; });
}

void Input::MousePressed(Vector2 position) {
    if (!_held) {
        _primaryIsTouch = false;
        PointerPressed(position);
    }
}

void Input::MouseMoved(Vector2 position) {
    if (!(_held && _primaryIsTouch)) {
        PointerMoved(position);
    }
}

void Input::MouseReleased(Vector2 position) {
    if (_held && !_primaryIsTouch) {
        PointerReleased(position);
    }
}

void Input::TouchBegan(int fingerId, Vector2 position) {
    // Tested before the new finger joins the list, or it would count itself. Fingers already
    // lifted this frame do not count.
    const bool first = std::none_of(_fingers.begin(), _fingers.end(),
                                    [](const Finger& finger) { return !finger.Lifted; });
    _fingers.push_back({fingerId, false});
    if (first && !_held) {
        _primaryIsTouch = true;
        _primaryFinger = fingerId;
        PointerPressed(position);
    }
}

void Input::TouchMoved(int fingerId, Vector2 position) {
    if (IsPrimaryFinger(fingerId)) {
        PointerMoved(position);
    }
}

void Input::TouchEnded(int fingerId, Vector2 position) {
    const bool wasPrimary = IsPrimaryFinger(fingerId);
    for (Finger& finger : _fingers) {
        finger.Lifted = finger.Lifted || finger.Id == fingerId;
    }
    if (wasPrimary) {
        PointerReleased(position);
    }
}

void Input::KeyPressed(Key key) {
    if (!GetKeyDown(key)) {
        _keysPressed.push_back(key);
    }
}

void Input::PointerPressed(Vector2 position) {
    _position = position;
    _down = true;
    _held = true;
}

void Input::PointerMoved(Vector2 position) {
    _position = position;
}

// Leaves the down edge set, so a press and release within one frame report both.
void Input::PointerReleased(Vector2 position) {
    _position = position;
    _up = true;
    _held = false;
}

void Input::ApplyFrame(const InputFrame& frame) {
    _down = frame.PointerDown;
    _up = frame.PointerUp;
    // A tap within one frame is held in that frame only; afterwards it is released.
    _held = frame.PointerHeld && !(frame.PointerDown && frame.PointerUp);
    _position = frame.PointerPosition;
    _keysPressed = frame.KeysPressed;
}

InputFrame Input::CaptureFrame() const {
    return {_down, GetPointerHeld(), _up, _position, _keysPressed};
}

bool Input::GetKeyDown(Key key) const {
    return std::find(_keysPressed.begin(), _keysPressed.end(), key) != _keysPressed.end();
}

}  // namespace engine
