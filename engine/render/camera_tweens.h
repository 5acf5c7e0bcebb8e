#pragma once
// Tween shortcuts for cameras: field of view, background colour and a shake of the camera's
// position. Each makes the camera its target, so the tween dies with it.

#include "engine/core/color.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class CameraTweens {
public:
    static TweenHandle FieldOfView(Camera& camera, float endDegrees, float duration);
    static TweenHandle BackgroundColor(Camera& camera, const Color& end, float duration);
    // Shakes the local position; strength is the largest offset along each axis, vibrato the
    // direction changes per second, randomness in degrees.
    static TweenHandle ShakePosition(Camera& camera, float duration, float strength = 3.0f,
                                     float vibrato = 10.0f, float randomness = 90.0f,
                                     bool fadeOut = true);
};

}  // namespace engine
