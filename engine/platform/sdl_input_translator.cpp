/*
 * Events are sorted by type, rid of SDL's mouse and touch duplicates, mapped through the view and
 * passed on as at most one call on the input. Mouse positions come in window points and finger
 * positions as fractions of the window, so each has its own conversion. Nothing is remembered
 * between events, so the view must match the window at each call.
 */
#include "engine/platform/sdl_input_translator.h"

#include <SDL2/SDL_events.h>

#include <optional>

namespace engine {

namespace {

// SDL's y grows downwards, so it is scaled to pixels and then taken from the height: with
// PixelScale 2 and Height 1200, point (100, 50) becomes (200, 1100).
Vector2 MousePosition(int x, int y, const DrawableView& view) {
    return {static_cast<float>(x) * view.PixelScale,
            static_cast<float>(view.Height) - static_cast<float>(y) * view.PixelScale};
}

// Fractions span the whole drawable, so PixelScale plays no part: (0.25, 0.25) in 800 by 1200
// gives (200, 900).
Vector2 TouchPosition(const SDL_TouchFingerEvent& touch, const DrawableView& view) {
    return {touch.x * static_cast<float>(view.Width),
            (1.0f - touch.y) * static_cast<float>(view.Height)};
}

bool IsLeftButtonOfRealMouse(const SDL_MouseButtonEvent& button) {
    return button.which != SDL_TOUCH_MOUSEID && button.button == SDL_BUTTON_LEFT;
}

void ApplyTouch(const SDL_TouchFingerEvent& touch, const DrawableView& view, Input& input) {
    const Vector2 position = TouchPosition(touch, view);
    // SDL's finger ids are 64-bit; the same narrowing for down, motion and up keeps a finger under
    // one id.
    const int id = static_cast<int>(touch.fingerId);
    if (touch.type == SDL_FINGERDOWN) {
        input.TouchBegan(id, position);
    } else if (touch.type == SDL_FINGERMOTION) {
        input.TouchMoved(id, position);
    } else {
        input.TouchEnded(id, position);
    }
}

// Digits, letters and Escape, nothing else.
std::optional<Key> KeyFromSdl(int keyCode) {
    if (keyCode == SDLK_ESCAPE) {
        return Key::Escape;
    }
    if (keyCode >= SDLK_0 && keyCode <= SDLK_9) {
        // Relies on Key holding the digits as values 0 to 9, and below on its letters running on
        // from Key::A.
        return static_cast<Key>(keyCode - SDLK_0);
    }
    if (keyCode >= SDLK_a && keyCode <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (keyCode - SDLK_a));
    }
    return std::nullopt;
}

}  // namespace

void ApplySdlEvent(const SDL_Event& event, const DrawableView& view, Input& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (IsLeftButtonOfRealMouse(event.button)) {
                input.MousePressed(MousePosition(event.button.x, event.button.y, view));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (IsLeftButtonOfRealMouse(event.button)) {
                input.MouseReleased(MousePosition(event.button.x, event.button.y, view));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.MouseMoved(MousePosition(event.motion.x, event.motion.y, view));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                ApplyTouch(event.tfinger, view, input);
            }
            break;
        case SDL_KEYDOWN:
            // A held key repeats its event; only the first press counts.
            if (event.key.repeat == 0) {
                if (const std::optional<Key> key = KeyFromSdl(event.key.keysym.sym)) {
                    input.KeyPressed(*key);
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
