/*
 * Merges mouse and touch into one primary pointer, and keeps the edges of the current frame beside
 * state that outlasts it. Device calls first check who owns the pointer, then reach
 * PointerPressed, PointerMoved or PointerReleased, which set the flags and append the events.
 * BeginFrame has to come before a frame's device calls: it clears the old edges but leaves the
 * held flag, the position and the fingers still touching.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    _down = false;
    _up = false;
    _events.clear();
    _pressesOverUi.clear();
    _keysPressed.clear();
    // A finger that lifted last frame stayed listed so TouchCount and FirstTouchFingerId could
    // still report it.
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
    // Lifted fingers are ignored, so a touch that begins in the same frame the previous one ended
    // can still take the pointer.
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
    _events.push_back({PointerEdge::Press, position});
}

void Input::PointerMoved(Vector2 position) {
    _position = position;
}

void Input::PointerReleased(Vector2 position) {
    _position = position;
    _up = true;
    _held = false;
    _events.push_back({PointerEdge::Release, position});
}

void Input::ApplyFrame(const InputFrame& frame) {
    _down = frame.PointerDown;
    _up = frame.PointerUp;
    // PointerHeld is also true for a tap that ended within the frame, so the end state is kept
    // instead; GetPointerHeld adds _down back.
    _held = HeldAtEnd(frame);
    _position = frame.PointerPosition;
    _events.clear();
    ForEachPointerEvent(frame, [this](const PointerEvent& event) { _events.push_back(event); });
    _pressesOverUi.clear();
    _keysPressed = frame.KeysPressed;
}

InputFrame Input::CaptureFrame() const {
    return Simplified({_down, GetPointerHeld(), _up, _position, _keysPressed, _events});
}

void Input::MarkPressOverUi(std::size_t index) {
    if (!IsPressOverUi(index)) {
        _pressesOverUi.push_back(index);
    }
}

bool Input::IsPressOverUi(std::size_t index) const {
    return std::find(_pressesOverUi.begin(), _pressesOverUi.end(), index) != _pressesOverUi.end();
}

bool Input::GetKeyDown(Key key) const {
    return std::find(_keysPressed.begin(), _keysPressed.end(), key) != _keysPressed.end();
}

}  // namespace engine
