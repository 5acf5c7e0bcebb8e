#include "engine/input/input.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(code - SDLK_0);
    }
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    return std::nullopt;
}

}  // namespace

void Input::BeginFrame() {
    _down = false;
    _up = false;
    _keysPressed.clear();
    std::erase_if(_fingers, [](const Finger& finger) { return finger.Lifted; });
}

void Input::ApplySdlEvent(const SDL_Event& event, int drawableWidth, int drawableHeight,
                          float pixelScale) {
    const auto mousePosition = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * pixelScale,
                       static_cast<float>(drawableHeight) - static_cast<float>(y) * pixelScale};
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events too; their synthesised mouse copies would count
            // twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !_held) {
                _primaryIsTouch = false;
                PointerPressed(mousePosition(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                _held && !_primaryIsTouch) {
                PointerReleased(mousePosition(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && !(_held && _primaryIsTouch)) {
                PointerMoved(mousePosition(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                ApplyTouch(event.tfinger, drawableWidth, drawableHeight);
            }
            break;
        case SDL_KEYDOWN:
            ApplyKey(event.key);
            break;
        default:
            break;
    }
}

void Input::ApplyTouch(const SDL_TouchFingerEvent& touch, int drawableWidth, int drawableHeight) {
    const Vector2 position{touch.x * static_cast<float>(drawableWidth),
                           (1.0f - touch.y) * static_cast<float>(drawableHeight)};
    const int id = static_cast<int>(touch.fingerId);
    const bool isPrimary = _held && _primaryIsTouch && id == _primaryFinger;
    if (touch.type == SDL_FINGERDOWN) {
        const bool first = std::none_of(_fingers.begin(), _fingers.end(),
                                        [](const Finger& finger) { return !finger.Lifted; });
        _fingers.push_back({id, false});
        if (first && !_held) {
            _primaryIsTouch = true;
            _primaryFinger = id;
            PointerPressed(position);
        }
    } else if (touch.type == SDL_FINGERMOTION) {
        if (isPrimary) {
            PointerMoved(position);
        }
    } else {
        for (Finger& finger : _fingers) {
            finger.Lifted = finger.Lifted || finger.Id == id;
        }
        if (isPrimary) {
            PointerReleased(position);
        }
    }
}

void Input::ApplyKey(const SDL_KeyboardEvent& key) {
    const std::optional<Key> mapped = KeyFromSdl(key.keysym.sym);
    if (key.repeat == 0 && mapped && !GetKeyDown(*mapped)) {
        _keysPressed.push_back(*mapped);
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
