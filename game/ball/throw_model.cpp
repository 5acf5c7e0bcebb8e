/*
 * Turns drags into rotations and predicts the preview's flight with plain ballistic formulas. It
 * keeps no state: each result depends on the arguments and the class constants alone. Both preview
 * functions start from the same lowered point, so the descent time fits the points drawn.
 */
#include "game/ball/throw_model.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Vector3 ThrowModel::DragPoint(const engine::Vector3& pixels, float canvasScale) {
    return pixels / canvasScale;
}

engine::Quaternion ThrowModel::Aim(const engine::Vector3& touchDelta, float rotationSensitivity) {
    // At a sensitivity of 0.1 a drag of 300 units gives 30 degrees, while 1000 units would give
    // 100 and is held at 75.
    const float pitch =
        std::clamp(touchDelta.y * rotationSensitivity, -kMaxPitchDegrees, kMaxPitchDegrees);
    const float yaw =
        std::clamp(touchDelta.x * rotationSensitivity, -kMaxYawDegrees, kMaxYawDegrees);
    return engine::FromEuler({-pitch, yaw, 0.0f});
}

engine::Vector3 ThrowModel::PreviewPoint(const engine::Vector3& ballPosition,
                                         const engine::Vector3& forward, float launchSpeed,
                                         const engine::Vector3& gravity, float seconds) {
    const engine::Vector3 start = ballPosition - engine::Vector3(0.0f, kPreviewStartDrop, 0.0f);
    return start + launchSpeed * forward * seconds + 0.5f * gravity * seconds * seconds;
}

std::optional<float> ThrowModel::PreviewDescentSeconds(const engine::Vector3& ballPosition,
                                                       const engine::Vector3& forward,
                                                       float launchSpeed,
                                                       const engine::Vector3& gravity,
                                                       float height) {
    // y(t) = start + rise * t + pull / 2 * t^2 with pull < 0; the later root comes down.
    const float pull = gravity.y;
    const float rise = launchSpeed * forward.y;
    const float above = ballPosition.y - kPreviewStartDrop - height;
    // With a pull of -10, a rise of 10 and the start level with the height, this is 100 and the
    // later root is (-10 - 10) / -10 = 2 seconds.
    const float discriminant = rise * rise - 2.0f * pull * above;
    // Leaving here also keeps the square root from a negative value and the division from a zero
    // pull.
    if (pull >= 0.0f || discriminant < 0.0f) {
        return std::nullopt;
    }
    const float seconds = (-rise - std::sqrt(discriminant)) / pull;
    // A negative later root means the path came down through the height before the launch.
    if (seconds < 0.0f) {
        return std::nullopt;
    }
    return seconds;
}

}  // namespace game
