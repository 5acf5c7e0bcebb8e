#pragma once
// Finds the drag that throws the ready ball into a basket: the drag whose aiming preview, the
// very formula the game draws it with, passes down through the basket's ring.

#include <optional>

#include "engine/core/math.h"
#include "game/records/game_static_data.h"

namespace game {

// A drag found for one ring.
struct ThrowPlan {
    engine::Vector3 TouchDelta{0.0f};
    // False when no drag reaches the ring: TouchDelta then comes down closest to it, or is a
    // flat throw towards it when no drag comes down through the ring's height at all.
    bool ThroughRing = false;
};

class ThrowPlanner {
public:
    // The longest drag it considers, in drag units: about what a finger put down on the ball
    // has room for above the window's bottom edge.
    static constexpr float kMaxDrag = 500.0f;

    explicit ThrowPlanner(const GameStaticData& data) : _data(data) {}

    // The drag that sends a ball thrown from `ballPosition` down through `ringCentre` under
    // `gravity`, the one that forgives an error of aim the most among those found.
    ThrowPlan PlanFor(const engine::Vector3& ballPosition, const engine::Vector3& ringCentre,
                      const engine::Vector3& gravity) const;
    // PlanFor's drag when it goes through the ring; empty otherwise.
    std::optional<engine::Vector3> TouchDeltaFor(const engine::Vector3& ballPosition,
                                                 const engine::Vector3& ringCentre,
                                                 const engine::Vector3& gravity) const;

    // How far beyond (positive) or short of (negative) the ring centre, along the aim, the
    // ball's centre comes down through the ring's height; empty when it never comes down
    // through it.
    std::optional<float> Overshoot(const engine::Vector3& touchDelta,
                                   const engine::Vector3& ballPosition,
                                   const engine::Vector3& ringCentre,
                                   const engine::Vector3& gravity) const;

private:
    const GameStaticData& _data;
};

}  // namespace game
