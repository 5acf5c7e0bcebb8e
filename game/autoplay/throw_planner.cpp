/*
 * Works a throw backwards: given a ball, a ring and gravity, it searches for the drag whose flight
 * falls through the ring. PlanFor fixes the sideways drag from the ring's bearing, then scans the
 * other axis, asking Overshoot at each sample how far long or short the flight lands. Overshoot
 * takes its flight from ThrowModel and the time of the fall from DescentTime. A change of sign
 * between neighbouring samples is narrowed by bisection.
 */
#include "game/autoplay/throw_planner.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "game/ball/throw_model.h"

namespace game {

namespace {

constexpr float kLongestFlight = 5.0f;
constexpr float kDragStep = 2.0f;
constexpr int kRefinements = 24;

// When a flight that starts `height` above a level, rising at `rise` and sped up by `lift`
// (both upwards), comes down through that level: the root of the height at which it falls,
// which a flight has at most once.
std::optional<float> DescentTime(float height, float rise, float lift) {
    const double a = 0.5 * lift;
    const double b = rise;
    double seconds = 0.0;
    if (std::abs(a) < 1e-9) {
        // With next to no curvature the path is a straight line, which falls through the level
        // only when it starts above it and heads down.
        if (b >= 0.0 || height <= 0.0f) {
            return std::nullopt;
        }
        seconds = -height / b;
    } else {
        const double discriminant = b * b - 4.0 * a * height;
        if (discriminant <= 0.0) {
            return std::nullopt;
        }
        // The vertical speed at this root is -sqrt(discriminant), so it is the falling one
        // whichever sign a has. With height -2, rise 7 and lift -10, a is -5, the discriminant is
        // 9 and (-7 - 3) / -10 gives 1 second; the other root, 0.4, is on the way up.
        seconds = (-b - std::sqrt(discriminant)) / (2.0 * a);
    }
    if (seconds <= 0.0 || seconds > kLongestFlight) {
        return std::nullopt;
    }
    return static_cast<float>(seconds);
}

}  // namespace

std::optional<float> ThrowPlanner::Overshoot(const engine::Vector3& touchDelta,
                                             const engine::Vector3& ballPosition,
                                             const engine::Vector3& ringCentre,
                                             const engine::Vector3& gravity) const {
    const engine::Vector3 forward =
        ThrowModel::Aim(touchDelta, _data.RotationSensitivity) * engine::kForward;
    const float speed = ThrowModel::LaunchSpeed(_data.ThrowForceMultiplier,
                                                ThrowModel::Magnitude(glm::length(touchDelta)));
    // The preview runs kPreviewStartDrop below the ball's centre, so the ball's centre passes the
    // ring's height when the preview passes this level.
    const float level = ringCentre.y - ThrowModel::kPreviewStartDrop;
    const engine::Vector3 start =
        ThrowModel::PreviewPoint(ballPosition, forward, speed, gravity, 0.0f);
    const std::optional<float> descent = DescentTime(start.y - level, speed * forward.y, gravity.y);
    if (!descent) {
        return std::nullopt;
    }
    engine::Vector2 aim(ringCentre.x - ballPosition.x, ringCentre.z - ballPosition.z);
    const float distance = glm::length(aim);
    // A ring straight above or below the ball gives no direction, and dividing by a zero distance
    // would yield NaN, so +z is used instead.
    aim = distance > 0.0f ? aim / distance : engine::Vector2(0.0f, 1.0f);
    const engine::Vector3 crossing =
        ThrowModel::PreviewPoint(ballPosition, forward, speed, gravity, *descent);
    const engine::Vector2 along(crossing.x - ballPosition.x, crossing.z - ballPosition.z);
    // Only the reach along the aim counts: 4.5 along it towards a ring 4 away gives 0.5. A
    // sideways miss does not show here, which is why PlanFor settles the yaw first.
    return glm::dot(along, aim) - distance;
}

ThrowPlan ThrowPlanner::PlanFor(const engine::Vector3& ballPosition,
                                const engine::Vector3& ringCentre,
                                const engine::Vector3& gravity) const {
    const float yaw =
        glm::degrees(std::atan2(ringCentre.x - ballPosition.x, ringCentre.z - ballPosition.z));
    // Turns the bearing back into drag units: a ring at 45 degrees with a sensitivity of 0.5 needs
    // 90. The sensitivity must not be zero.
    const float dragX = yaw / _data.RotationSensitivity;
    const auto overshootAt = [&](float dragY) {
        return Overshoot({dragX, dragY, 0.0f}, ballPosition, ringCentre, gravity);
    };
    std::optional<ThrowPlan> best;
    float bestSlope = 0.0f;
    ThrowPlan closest{{dragX, 0.0f, 0.0f}, false};
    std::optional<float> closestMiss;
    std::optional<float> previous = overshootAt(0.0f);
    // The limit holds for the whole drag, not just this axis: with dragX at 300 the scan ends at
    // dragY 400. If dragX alone uses up the limit, the loop never runs and the flat throw is
    // returned.
    for (float dragY = kDragStep; std::hypot(dragX, dragY) <= kMaxDrag; dragY += kDragStep) {
        const std::optional<float> current = overshootAt(dragY);
        if (current && (!closestMiss || std::abs(*current) < *closestMiss)) {
            closestMiss = std::abs(*current);
            closest.TouchDelta.y = dragY;
        }
        // Both samples must come down through the ring's height; a step from no descent to some
        // descent is not a crossing. An overshoot of exactly zero counts as the far side.
        if (previous && current && (*previous < 0.0f) != (*current < 0.0f)) {
            float low = dragY - kDragStep;
            float high = dragY;
            const bool risesAcross = *previous < 0.0f;
            // Low stays on the side of the previous sample, and a middle without a descent pulls
            // high down. Halving a step of 2 units 24 times leaves about 0.0000001, finer than a
            // float can tell apart at drags in the hundreds.
            for (int i = 0; i < kRefinements; ++i) {
                const float middle = 0.5f * (low + high);
                const std::optional<float> value = overshootAt(middle);
                if (value && ((*value < 0.0f) == risesAcross)) {
                    low = middle;
                } else {
                    high = middle;
                }
            }
            // The flatter the overshoot against the drag, the more an error of aim forgives.
            const float slope = std::abs(*current - *previous) / kDragStep;
            // Going from -0.3 to 0.1 over a step is a slope of 0.2, and from -0.05 to 0.05 is
            // 0.05, so the second wins. On a tie the smaller dragY, found first, stays.
            if (!best || slope < bestSlope) {
                best = ThrowPlan{{dragX, 0.5f * (low + high), 0.0f}, true};
                bestSlope = slope;
            }
        }
        previous = current;
    }
    return best.value_or(closest);
}

std::optional<engine::Vector3> ThrowPlanner::TouchDeltaFor(const engine::Vector3& ballPosition,
                                                           const engine::Vector3& ringCentre,
                                                           const engine::Vector3& gravity) const {
    // Runs the whole scan on each call, up to 251 samples plus 24 for each crossing found.
    const ThrowPlan plan = PlanFor(ballPosition, ringCentre, gravity);
    if (!plan.ThroughRing) {
        return std::nullopt;
    }
    return plan.TouchDelta;
}

}  // namespace game
