#include "game/ball/throw_model.h"

#include <algorithm>

namespace game {

engine::Vector3 ThrowModel::DragPoint(const engine::Vector3& pixels, float canvasScale) {
    return pixels / canvasScale;
}

engine::Quaternion ThrowModel::Aim(const engine::Vector3& touchDelta, float rotationSensitivity) {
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

}  // namespace game
