/*
 * Finds a drag by trial rather than by solving for it. The sideways part follows directly from the
 * bearing of the ring, and the other part is stepped through in TouchDeltaFor, which asks
 * Overshoot for the landing error of each trial and watches for its sign to change. Overshoot
 * walks the preview curve in short time steps until it falls through the wanted height. Nothing is
 * kept between calls, so a result rests only on the arguments and the static data.
 */
#include "game/autoplay/throw_planner.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "game/ball/throw_model.h"

namespace game {

namespace {

constexpr float kTimeStep = 0.005f;
constexpr float kLongestFlight = 5.0f;
constexpr float kDragStep = 2.0f;
constexpr int kRefinements = 24;

}  // namespace

std::optional<float> ThrowPlanner::Overshoot(const engine::Vector3& touchDelta,
                                             const engine::Vector3& ballPosition,
                                             const engine::Vector3& ringCentre,
                                             const engine::Vector3& gravity) const {
    const engine::Vector3 forward =
        ThrowModel::Aim(touchDelta, _data.RotationSensitivity) * engine::kForward;
    // Speed comes from the length of the whole drag, so the sideways part adds to it as well.
    const float speed = ThrowModel::LaunchSpeed(_data.ThrowForceMultiplier,
                                                ThrowModel::Magnitude(glm::length(touchDelta)));
    // The preview runs kPreviewStartDrop below the ball's centre.
    const float level = ringCentre.y - ThrowModel::kPreviewStartDrop;
    engine::Vector2 aim(ringCentre.x - ballPosition.x, ringCentre.z - ballPosition.z);
    const float distance = glm::length(aim);
    // A ring straight above or below the ball has no bearing; a fixed direction avoids dividing by
    // zero.
    aim = distance > 0.0f ? aim / distance : engine::Vector2(0.0f, 1.0f);
    engine::Vector3 previous =
        ThrowModel::PreviewPoint(ballPosition, forward, speed, gravity, 0.0f);
    for (float t = kTimeStep; t <= kLongestFlight; t += kTimeStep) {
        const engine::Vector3 point =
            ThrowModel::PreviewPoint(ballPosition, forward, speed, gravity, t);
        // Only a downward crossing counts, so a curve rising past the ring is followed further.
        // With level 3.0, heights 3.02 then 2.98 give a share of 0.5, the midpoint of the two
        // samples.
        if (previous.y > level && point.y <= level) {
            const float share = (previous.y - level) / (previous.y - point.y);
            const engine::Vector3 crossing = previous + (point - previous) * share;
            const engine::Vector2 along(crossing.x - ballPosition.x, crossing.z - ballPosition.z);
            // Measured along the aim only: landing 4.5 out with the ring 5 away gives -0.5, and a
            // sideways miss does not show.
            return glm::dot(along, aim) - distance;
        }
        previous = point;
    }
    return std::nullopt;
}

std::optional<engine::Vector3> ThrowPlanner::TouchDeltaFor(const engine::Vector3& ballPosition,
                                                           const engine::Vector3& ringCentre,
                                                           const engine::Vector3& gravity) const {
    const float yaw =
        glm::degrees(std::atan2(ringCentre.x - ballPosition.x, ringCentre.z - ballPosition.z));
    const float dragX = yaw / _data.RotationSensitivity;
    const auto overshootAt = [&](float dragY) {
        return Overshoot({dragX, dragY, 0.0f}, ballPosition, ringCentre, gravity);
    };
    std::optional<engine::Vector3> best;
    float bestSlope = 0.0f;
    std::optional<float> previous = overshootAt(0.0f);
    for (float dragY = kDragStep; std::hypot(dragX, dragY) <= kMaxDrag; dragY += kDragStep) {
        const std::optional<float> current = overshootAt(dragY);
        // A sign change between neighbouring samples brackets a hit. If either curve never comes
        // down through the ring's height there is no value to compare, and the pair is skipped.
        if (previous && current && (*previous < 0.0f) != (*current < 0.0f)) {
            float low = dragY - kDragStep;
            float high = dragY;
            const bool risesAcross = *previous < 0.0f;
            for (int i = 0; i < kRefinements; ++i) {
                const float middle = 0.5f * (low + high);
                const std::optional<float> value = overshootAt(middle);
                // The low end stays on the side where the bracket began. A middle without a value
                // counts as the far side and pulls the high end in.
                if (value && ((*value < 0.0f) == risesAcross)) {
                    low = middle;
                } else {
                    high = middle;
                }
            }
            // The flatter the overshoot against the drag, the more an error of aim forgives.
            const float slope = std::abs(*current - *previous) / kDragStep;
            if (!best || slope < bestSlope) {
                best = engine::Vector3(dragX, 0.5f * (low + high), 0.0f);
                bestSlope = slope;
            }
        }
        previous = current;
    }
    return best;
}

}  // namespace game
