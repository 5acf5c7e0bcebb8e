#pragma once
// The arithmetic of a throw, shared by the aiming and throwing systems, the trajectory preview
// and anything that plans a throw: drag to aim, drag to force, and the preview's flight.

#include <optional>

#include "engine/core/math.h"

namespace game {

class ThrowModel {
public:
    ThrowModel() = delete;

    // Added to the drag length, so a tap without movement still throws.
    static constexpr float kMagnitudeOffset = 2000.0f;
    // Seconds of flight between two preview points.
    static constexpr float kPreviewPointSpacing = 0.05f;
    // The first preview point lies this far below the ball's centre.
    static constexpr float kPreviewStartDrop = 0.4f;
    // However far the finger goes, the throw stays ahead of the camera: it never tips over
    // backwards or turns sideways past the field.
    static constexpr float kMaxPitchDegrees = 75.0f;
    static constexpr float kMaxYawDegrees = 60.0f;

    // A pointer position in pixels, in the units drags are measured in: canvas units, so that
    // a drag means the same at every window size (pixels at the 1080 x 1920 reference).
    static engine::Vector3 DragPoint(const engine::Vector3& pixels, float canvasScale);
    // TouchToBallMagnitude of a drag of this length.
    static float Magnitude(float dragLength) { return dragLength + kMagnitudeOffset; }
    // The ball's world rotation for a TouchDelta: its forward axis is the throw's direction,
    // turned by rotationSensitivity degrees per drag unit up to the limits above.
    static engine::Quaternion Aim(const engine::Vector3& touchDelta, float rotationSensitivity);
    // The impulse along the forward axis; the preview takes it as the launch speed, as for a
    // ball of mass 1 without drag.
    static float LaunchSpeed(float throwForceMultiplier, float magnitude) {
        return throwForceMultiplier / 1000.0f * magnitude;
    }
    // The preview's point `seconds` into the flight.
    static engine::Vector3 PreviewPoint(const engine::Vector3& ballPosition,
                                        const engine::Vector3& forward, float launchSpeed,
                                        const engine::Vector3& gravity, float seconds);
    // The seconds into the flight at which the preview comes down through `height`; empty when
    // it never does (it stays below, or gravity does not pull it down).
    static std::optional<float> PreviewDescentSeconds(const engine::Vector3& ballPosition,
                                                      const engine::Vector3& forward,
                                                      float launchSpeed,
                                                      const engine::Vector3& gravity, float height);
};

}  // namespace game
