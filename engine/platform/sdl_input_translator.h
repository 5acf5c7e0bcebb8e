#pragma once
// Turns SDL's pointer, touch and key events into the input's calls, in drawable pixels with the
// origin at the bottom-left. Touches arrive both as finger events and as synthesised mouse
// events (and a mouse as synthesised touches on some platforms); only the real one counts.

#include "engine/input/input.h"

union SDL_Event;

namespace engine {

// The view the events are mapped into.
struct DrawableView {
    int Width = 0;   // pixels
    int Height = 0;  // pixels
    // Drawable pixels per window point, the unit of mouse positions.
    float PixelScale = 1.0f;
};

// Events that are not pointer or key input are left alone.
void ApplySdlEvent(const SDL_Event& event, const DrawableView& view, Input& input);

}  // namespace engine
